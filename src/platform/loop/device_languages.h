#pragma once
// The languages the desktop's user prefers, most wanted first, as the
// environment names them: LANGUAGE (a colon-separated list, read only when a
// locale is set, as message catalogues do), then the locale that decides
// messages: LC_ALL, else LC_MESSAGES, else LANG. "C" and "POSIX" name no
// language. The game matches them by language code.
#include <functional>
#include <string>
#include <vector>

namespace fb {

// `getEnv` answers like std::getenv (null when the variable is not set).
std::vector<std::string> DesktopLocales(const std::function<const char*(const char*)>& getEnv);

}  // namespace fb
