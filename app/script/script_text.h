#pragma once
// Characters a script line may carry without anyone seeing them: a byte-order mark an editor
// put first, a non-breaking space pasted from a document, a control byte. Messages about a
// script line show them by name, since printed as they are they look like nothing at all.
#include <optional>
#include <string>

namespace app {

// What is wrong with the line, if it holds such a character: "a non-breaking space (U+00A0)
// at column 5 of 'wait<U+00A0>1'; write a plain space".
std::optional<std::string> invisibleProblem(const std::string& line);

// The text with every invisible or undecodable character written out as <U+XXXX> or <0xNN>.
std::string visible(const std::string& text);

}  // namespace app
