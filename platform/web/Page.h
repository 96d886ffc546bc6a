// What the app tells the page it runs in (web/index.html). Browser build only.
#pragma once

#include <string>

namespace qa::page {

// The app language ("Indonesia", "English"): the page's own words and its lang follow it.
void languageIs(const std::string& language);
// The window is drawn at a scale that takes the pictures' double-size copies: the page fetches
// their pack, which it leaves alone otherwise.
void wantsDoubleSizePictures();
// The child's record has something in it: the page asks the browser to keep its storage.
void recordKept();

}  // namespace qa::page
