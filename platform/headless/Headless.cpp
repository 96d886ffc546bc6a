/*
 * Outgoing links and shares become trace entries; nothing is opened.
 */
#include "platform/headless/Headless.h"


namespace qa {

void RecordingLinks::openUrl(const std::string& url)
{
    // Searching back from 0 matches only a leading "mailto:".
    trace_.add(url.rfind("mailto:", 0) == 0 ? "mail" : "url", url);
}

void RecordingLinks::share(const std::string& subject, const std::string& title, const std::string& text,
                           const std::string& imagePath)
{
    // Empty fields keep their tabs, so positions hold.
    trace_.add("share", subject + "\t" + title + "\t" + text + "\t" + imagePath);
}

}  // namespace qa
