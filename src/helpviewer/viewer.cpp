#include "viewer.h"

namespace topicvue {

namespace {

// Key prompt on the row below the page; the screen is cleared for the
// next page. False when the input has gone.
bool page_end(Console& console) {
    console.set_colours(prompt_colour, 0);
    console.print(key_prompt);
    console.set_colours(text_colour, 0);
    if (!console.wait_key()) return false;
    console.clear();
    return true;
}

// Empty line and key prompt; the page stays on the screen for the caller
// to clear.
void topic_end(Console& console) {
    console.set_colours(prompt_colour, 0);
    console.line_end();
    console.print(key_prompt);
    console.set_colours(text_colour, 0);
    console.wait_key();
}

}  // namespace

void show_topic(const Topic& topic, Console& console) {
    const std::vector<Page> pages = render_pages(topic);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        for (const std::string& line : pages[i]) {
            console.print(line);
            console.line_end();
        }
        const bool last = i + 1 == pages.size();
        if (last && topic.ending == Ending::topic_end) {
            topic_end(console);
        } else if (!page_end(console)) {
            return;
        }
    }
}

void run_viewer(std::string_view command_tail, Console& console) {
    console.set_colours(text_colour, 0);
    console.clear();
    const Topic* topic = find_topic(code_from_tail(command_tail));
    if (topic != nullptr) {
        show_topic(*topic, console);
        return;
    }
    console.locate(12, 21);
    console.set_colours(15, 4);
    console.print(unknown_notice);
    console.line_end();
    topic_end(console);
}

}  // namespace topicvue
