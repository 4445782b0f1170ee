#pragma once
// What both kinds of document say of themselves.
namespace pw {

inline constexpr const char* kDocumentCreator = "pennywit " PENNYWIT_VERSION;
inline constexpr const char* kDocumentTitle = "$PENNYWIT reports";

}  // namespace pw
