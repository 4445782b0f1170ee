#include "viewer.h"

namespace topicvue {

namespace {

// Key prompt on the row below the page; the screen is cleared for the
// next page. False when the input has gone.
bool pageEnd(Console& console) {
    console.setColours(kPromptColour, 0);
    console.print(kKeyPrompt);
    console.setColours(kTextColour, 0);
    if (!console.waitKey()) return false;
    console.clear();
    return true;
}

// Empty line and key prompt; the page stays on the screen for the caller
// to clear.
void topicEnd(Console& console) {
    console.setColours(kPromptColour, 0);
    console.lineEnd();
    console.print(kKeyPrompt);
    console.setColours(kTextColour, 0);
    console.waitKey();
}

}  // namespace

void showTopic(const Topic& topic, Console& console) {
    const std::vector<Page> pages = renderPages(topic);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        for (const std::string& line : pages[i]) {
            console.print(line);
            console.lineEnd();
        }
        const bool last = i + 1 == pages.size();
        if (last && topic.ending == Ending::TopicEnd) {
            topicEnd(console);
        } else if (!pageEnd(console)) {
            return;
        }
    }
}

void runViewer(std::string_view commandTail, Console& console) {
    console.setColours(kTextColour, 0);
    console.clear();
    const Topic* topic = findTopic(codeFromTail(commandTail));
    if (topic != nullptr) {
        showTopic(*topic, console);
        return;
    }
    console.locate(12, 21);
    console.setColours(15, 4);
    console.print(kUnknownNotice);
    console.lineEnd();
    topicEnd(console);
}

}  // namespace topicvue
