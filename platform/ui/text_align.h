#pragma once
// Where a line of words sits in its rectangle.

namespace engine {

enum class TextAlign { Left, Center, Right };

}  // namespace engine
