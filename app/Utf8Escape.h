#pragma once
// Script lines and game texts are bytes; a JSON reply must be UTF-8. Bytes that do not form a
// valid UTF-8 character are written as the four characters "\xHH" instead, so a reply stays
// valid JSON and still shows which bytes were wrong (a replacement mark would hide them).

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zumbrel {

// Well-formed UTF-8 as JSON requires it: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text);
// The text with every byte that is not part of a valid character written as "\xHH".
std::string escapeBrokenUtf8(std::string_view text);
// The same for every string (keys included) inside a JSON value.
void escapeBrokenUtf8(nlohmann::ordered_json& value);

} // namespace zumbrel
