// Links and sharing on Android, through the Java bridge. Built only with the Android toolchain.
#pragma once

#include "platform/Platform.h"

#include <jni.h>

#include <string>

namespace qa::android {

class Step;  // one step of Java calls

class AndroidLinks : public Links {
public:
    // `activity` is the app's current activity; `authority` names the app's file provider,
    // which hands other apps a content:// address they may read.
    AndroidLinks(JNIEnv* env, jobject activity, std::string authority, std::string dataPath, Trace& trace);
    void openUrl(const std::string& url) override;
    void share(const std::string& subject, const std::string& title, const std::string& text,
               const std::string& imagePath) override;
    std::string persistentDataPath() override { return dataPath_; }

private:
    jobject contentUri(Step& step, const std::string& path);

    JNIEnv* env_;
    jobject activity_;
    std::string authority_;
    std::string dataPath_;
    Trace& trace_;
};

}  // namespace qa::android
