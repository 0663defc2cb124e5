#pragma once

#include <string>

namespace Desktop {

/// Covers the game with a page of text until the player closes it, by its button or the back key. The text is
/// assets/partner/<language>/<name>.txt: a title, an empty line and the body, where "{0}" is the game's
/// version. It wears the game's theme, and follows the fade when the theme changes while it is open. A new
/// page replaces an open one, and an unknown name is a `FileNotFoundError`.
void ShowPartnerPage(const std::string& name);

}  // namespace Desktop
