/*
 * Turns the table of help topics into lookups and printable text. A command tail is first
 * normalised to a code, the code is matched against the table, and the topic found is rendered
 * into pages of finished lines. Rendering walks the topic's items once, in order, so page breaks
 * and table headings affect the items that follow them.
 */
#include "topics.h"

namespace topicvue {

std::string code_from_tail(std::string_view tail) {
    std::size_t start = 0;
    while (start < tail.size() && tail[start] == ' ') ++start;
    std::string code(tail.substr(start));
    for (char& c : code)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return code;
}

// Compares exactly, and the first match in table order wins. The test for an empty alias keeps an
// empty code from matching every topic that has no alias.
const Topic* find_topic(std::string_view code) {
    for (const Topic& topic : all_topics())
        if (code == topic.code || (!topic.alias.empty() && code == topic.alias))
            return &topic;
    return nullptr;
}

namespace {

// Pads `line` with blanks so that the next character lands in `column`.
void pad_to(std::string& line, int column) {
    // Columns count from 1, so column 41 needs 40 characters before it: a line of 19 gets 21
    // blanks. A line already that long is left as it is, and the next text follows it directly.
    auto width = static_cast<std::size_t>(column - 1);
    if (line.size() < width) line.append(width - line.size(), ' ');
}

}  // namespace

std::vector<Page> render_pages(const Topic& topic) {
    const std::string indent(4, ' ');
    std::vector<Page> pages(1);
    // Holds for rows that come before any table item; each table item replaces it, and the new
    // value carries on across page breaks.
    int value_column = 61;
    for (const Item& item : topic.items) {
        std::string line;
        switch (item.kind) {
            case Kind::page:
                pages.emplace_back();
                // Skips the push at the end of the loop, so a break adds no line to the new page.
                continue;
            case Kind::title:
            case Kind::heading:
                line = item.text;
                break;
            case Kind::blank:
                break;
            case Kind::output:
                line = indent + "OUTPUT: " + std::string(item.text);
                break;
            case Kind::options:
                line = indent + "OUTPUT OPTIONS:";
                break;
            case Kind::example:
                line = indent + "EXAMPLE: " + std::string(item.text);
                break;
            case Kind::text:
                line = indent + std::string(item.text);
                break;
            case Kind::table:
                line = indent + "Computer Prompt";
                pad_to(line, item.column);
                line += "Type and Enter";
                value_column = item.value_column;
                break;
            case Kind::rule:
                line = indent + std::string(static_cast<std::size_t>(item.column), '-');
                break;
            case Kind::row:
                line = indent + std::string(item.text);
                if (!item.value.empty()) {
                    pad_to(line, value_column);
                    line += item.value;
                }
                break;
            case Kind::respond:
                line = indent + "<Computer responds> " + std::string(item.text);
                break;
            case Kind::more:
                line = std::string(response_column - 1, ' ') + std::string(item.text);
                break;
        }
        pages.back().push_back(std::move(line));
    }
    return pages;
}

}  // namespace topicvue
