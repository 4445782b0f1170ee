#pragma once
// The fault-injection hook of every file replacement, set for one scope.
#include <cstdlib>
#include <utility>

#include "platform/files/replace_file.h"

namespace pw::test {

using ReplaceStep = FileReplacement::Step;

// PENNYWIT_TEST_NO_TMPFILE in the environment runs every replacement of the
// test program the named way, as on a file system without O_TMPFILE.
inline const bool kNamedOnly = [] {
    const bool on = std::getenv("PENNYWIT_TEST_NO_TMPFILE") != nullptr;
    FileReplacement::setNamedOnly(on);
    return on;
}();

// Every step, in order.
inline constexpr ReplaceStep kReplaceSteps[] = {ReplaceStep::Create, ReplaceStep::Write, ReplaceStep::Flush,
                                                ReplaceStep::Rename, ReplaceStep::FlushDir};

class ReplaceHook {
public:
    explicit ReplaceHook(FileReplacement::Hook hook) { FileReplacement::setHook(std::move(hook)); }
    ~ReplaceHook() { FileReplacement::setHook({}); }
    ReplaceHook(const ReplaceHook&) = delete;
    ReplaceHook& operator=(const ReplaceHook&) = delete;
};

// The new file is in place once the rename is done, so from the
// directory flush on.
inline bool renamedBefore(ReplaceStep step) { return step == ReplaceStep::FlushDir; }

}  // namespace pw::test
