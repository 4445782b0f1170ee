#pragma once
// What every help topic must be: one row a code. The rows of the categories
// there are now are in topics_test.cpp; a new category brings its own in a
// test file of its own, with a `TopicRows` at namespace scope:
//   const topicvue_test::TopicRows kRows{{{"X1", "    TITLE", 1, Ending::TopicEnd, {}, {61}}}};
#include <cstddef>
#include <string_view>
#include <vector>

#include "topics.h"

namespace topicvue_test {

struct TopicRow {
    std::string_view code;
    std::string_view title;
    std::size_t pages;
    topicvue::Ending ending;
    // First line of each later page.
    std::vector<std::string_view> headings;
    // Column of "Type and Enter" in each table, in order.
    std::vector<int> headingColumns;
};

// Adds rows to the table the topic tests read.
struct TopicRows {
    explicit TopicRows(std::vector<TopicRow> rows);
};

}  // namespace topicvue_test
