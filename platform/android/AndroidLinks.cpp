#include "platform/android/AndroidLinks.h"

namespace qa::android {

namespace {

// Local references made here are dropped when the caller's frame ends; a share makes a handful.
jstring text(JNIEnv* env, const std::string& s) { return env->NewStringUTF(s.c_str()); }

jobject staticField(JNIEnv* env, jclass cls, const char* name)
{
    return env->GetStaticObjectField(cls, env->GetStaticFieldID(cls, name, "Ljava/lang/String;"));
}

bool failed(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

AndroidLinks::AndroidLinks(JNIEnv* env, jobject activity, std::string authority, std::string dataPath, Trace& trace)
    : env_(env), activity_(activity), authority_(std::move(authority)), dataPath_(std::move(dataPath)), trace_(trace)
{
}

void AndroidLinks::openUrl(const std::string& url)
{
    trace_.add(url.rfind("mailto:", 0) == 0 ? "mail" : "url", url);
    JNIEnv* e = env_;
    jclass uriClass = e->FindClass("android/net/Uri");
    jobject uri = e->CallStaticObjectMethod(uriClass, e->GetStaticMethodID(uriClass, "parse", "(Ljava/lang/String;)Landroid/net/Uri;"),
                                            text(e, url));
    jclass intentClass = e->FindClass("android/content/Intent");
    jobject intent = e->NewObject(intentClass, e->GetMethodID(intentClass, "<init>", "(Ljava/lang/String;Landroid/net/Uri;)V"),
                                  staticField(e, intentClass, "ACTION_VIEW"), uri);
    jclass activityClass = e->GetObjectClass(activity_);
    e->CallVoidMethod(activity_, e->GetMethodID(activityClass, "startActivity", "(Landroid/content/Intent;)V"), intent);
    if (failed(e)) trace_.add("log", "could not open " + url);
}

// Current Android refuses file:// addresses handed to other apps; the app's file provider gives
// a content:// address instead, which the receiving app may read for as long as the intent lives.
jobject AndroidLinks::contentUri(const std::string& path)
{
    JNIEnv* e = env_;
    jclass fileClass = e->FindClass("java/io/File");
    jobject file = e->NewObject(fileClass, e->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"), text(e, path));
    jclass provider = e->FindClass("androidx/core/content/FileProvider");
    if (failed(e) || !provider) return nullptr;
    jobject uri = e->CallStaticObjectMethod(
        provider,
        e->GetStaticMethodID(provider, "getUriForFile", "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;"),
        activity_, text(e, authority_), file);
    return failed(e) ? nullptr : uri;
}

void AndroidLinks::share(const std::string& subject, const std::string& title, const std::string& message,
                         const std::string& imagePath)
{
    trace_.add("share", subject + "\t" + title + "\t" + message + "\t" + imagePath);
    JNIEnv* e = env_;
    jclass intentClass = e->FindClass("android/content/Intent");
    jobject intent = e->NewObject(intentClass, e->GetMethodID(intentClass, "<init>", "()V"));
    e->CallObjectMethod(intent, e->GetMethodID(intentClass, "setAction", "(Ljava/lang/String;)Landroid/content/Intent;"),
                        staticField(e, intentClass, "ACTION_SEND"));
    e->CallObjectMethod(intent, e->GetMethodID(intentClass, "setType", "(Ljava/lang/String;)Landroid/content/Intent;"),
                        text(e, "image/*"));
    jmethodID putText = e->GetMethodID(intentClass, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;");
    e->CallObjectMethod(intent, putText, staticField(e, intentClass, "EXTRA_SUBJECT"), text(e, subject));
    e->CallObjectMethod(intent, putText, staticField(e, intentClass, "EXTRA_TITLE"), text(e, title));
    e->CallObjectMethod(intent, putText, staticField(e, intentClass, "EXTRA_TEXT"), text(e, message));
    if (!imagePath.empty())
        if (jobject uri = contentUri(imagePath)) {
            jmethodID putStream = e->GetMethodID(intentClass, "putExtra", "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;");
            e->CallObjectMethod(intent, putStream, staticField(e, intentClass, "EXTRA_STREAM"), uri);
            jfieldID grant = e->GetStaticFieldID(intentClass, "FLAG_GRANT_READ_URI_PERMISSION", "I");
            e->CallObjectMethod(intent, e->GetMethodID(intentClass, "addFlags", "(I)Landroid/content/Intent;"),
                                e->GetStaticIntField(intentClass, grant));
        }
    jclass activityClass = e->GetObjectClass(activity_);
    e->CallVoidMethod(activity_, e->GetMethodID(activityClass, "startActivity", "(Landroid/content/Intent;)V"), intent);
    if (failed(e)) trace_.add("log", "the share could not start");
}

}  // namespace qa::android
