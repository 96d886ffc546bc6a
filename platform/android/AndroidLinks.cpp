#include "platform/android/AndroidLinks.h"

namespace qa::android {

// One step of Java calls. The app's main loop runs inside a single call from Java that never
// returns, so the step's local references are dropped at its end (a local frame), not left to
// pile up. After every call a Java exception is looked for: it is described to the system log,
// cleared and written as a log line, and the step stops there, since no other call may be made
// while one is pending.
class Step {
public:
    Step(JNIEnv* env, Trace& trace) : e(env), trace_(trace) { live_ = e->PushLocalFrame(32) == 0 && ok("a local frame"); }
    ~Step()
    {
        if (live_) e->PopLocalFrame(nullptr);
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    explicit operator bool() const { return live_; }

    // True when the last call left no exception; otherwise it is cleared and logged.
    bool ok(const std::string& what)
    {
        if (!e->ExceptionCheck()) return true;
        e->ExceptionDescribe();
        e->ExceptionClear();
        trace_.add("log", "Java exception in " + what);
        return false;
    }

    jclass findClass(const char* name)
    {
        jclass c = e->FindClass(name);
        return ok(name) ? c : nullptr;
    }
    jmethodID method(jclass c, const char* name, const char* signature)
    {
        jmethodID m = e->GetMethodID(c, name, signature);
        return ok(name) ? m : nullptr;
    }
    jmethodID staticMethod(jclass c, const char* name, const char* signature)
    {
        jmethodID m = e->GetStaticMethodID(c, name, signature);
        return ok(name) ? m : nullptr;
    }
    jobject staticText(jclass c, const char* name)
    {
        jfieldID f = e->GetStaticFieldID(c, name, "Ljava/lang/String;");
        if (!ok(name)) return nullptr;
        jobject value = e->GetStaticObjectField(c, f);
        return ok(name) ? value : nullptr;
    }
    jstring text(const std::string& s)
    {
        jstring t = e->NewStringUTF(s.c_str());
        return ok("a string") ? t : nullptr;
    }

    JNIEnv* e;

private:
    Trace& trace_;
    bool live_ = false;
};

namespace {

bool startActivity(Step& s, jobject activity, jobject intent)
{
    jmethodID start = s.method(s.e->GetObjectClass(activity), "startActivity", "(Landroid/content/Intent;)V");
    if (!start) return false;
    s.e->CallVoidMethod(activity, start, intent);
    return s.ok("startActivity");
}

// The picture's address and the right to read it.
void attachStream(Step& s, jclass intentClass, jobject intent, jobject uri)
{
    JNIEnv* e = s.e;
    jmethodID putStream = s.method(intentClass, "putExtra", "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;");
    jmethodID addFlags = putStream ? s.method(intentClass, "addFlags", "(I)Landroid/content/Intent;") : nullptr;
    jobject stream = addFlags ? s.staticText(intentClass, "EXTRA_STREAM") : nullptr;
    jfieldID grant = stream ? e->GetStaticFieldID(intentClass, "FLAG_GRANT_READ_URI_PERMISSION", "I") : nullptr;
    if (!s.ok("FLAG_GRANT_READ_URI_PERMISSION") || !grant) return;
    jint flag = e->GetStaticIntField(intentClass, grant);
    if (!s.ok("FLAG_GRANT_READ_URI_PERMISSION")) return;
    e->CallObjectMethod(intent, putStream, stream, uri);
    if (!s.ok("EXTRA_STREAM")) return;
    e->CallObjectMethod(intent, addFlags, flag);
    s.ok("addFlags");
}

}  // namespace

AndroidLinks::AndroidLinks(JNIEnv* env, jobject activity, std::string authority, std::string dataPath, Trace& trace)
    : env_(env), activity_(activity), authority_(std::move(authority)), dataPath_(std::move(dataPath)), trace_(trace)
{
}

// The address goes to the system as it is: a browser opens a web address, the mail composer a
// "mailto:" link.
void AndroidLinks::openUrl(const std::string& url)
{
    trace_.add(url.rfind("mailto:", 0) == 0 ? "mail" : "url", url);
    Step s(env_, trace_);
    if (!s) return;
    JNIEnv* e = s.e;
    jclass uriClass = s.findClass("android/net/Uri");
    jmethodID parse = uriClass ? s.staticMethod(uriClass, "parse", "(Ljava/lang/String;)Landroid/net/Uri;") : nullptr;
    jstring address = parse ? s.text(url) : nullptr;
    if (!address) return;
    jobject uri = e->CallStaticObjectMethod(uriClass, parse, address);
    if (!s.ok("Uri.parse")) return;
    jclass intentClass = s.findClass("android/content/Intent");
    jobject view = intentClass ? s.staticText(intentClass, "ACTION_VIEW") : nullptr;
    jmethodID make = view ? s.method(intentClass, "<init>", "(Ljava/lang/String;Landroid/net/Uri;)V") : nullptr;
    if (!make) return;
    jobject intent = e->NewObject(intentClass, make, view, uri);
    if (!s.ok("new Intent") || !startActivity(s, activity_, intent)) trace_.add("log", "could not open " + url);
}

// Current Android refuses file:// addresses handed to other apps; the app's file provider gives
// a content:// address instead, which the receiving app may read for as long as the intent lives.
jobject AndroidLinks::contentUri(Step& s, const std::string& path)
{
    JNIEnv* e = s.e;
    jclass fileClass = s.findClass("java/io/File");
    jmethodID makeFile = fileClass ? s.method(fileClass, "<init>", "(Ljava/lang/String;)V") : nullptr;
    jstring name = makeFile ? s.text(path) : nullptr;
    if (!name) return nullptr;
    jobject file = e->NewObject(fileClass, makeFile, name);
    if (!s.ok("new File")) return nullptr;
    jclass provider = s.findClass("androidx/core/content/FileProvider");
    jmethodID forFile = provider ? s.staticMethod(provider, "getUriForFile",
                                                  "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;")
                                 : nullptr;
    jstring authority = forFile ? s.text(authority_) : nullptr;
    if (!authority) return nullptr;
    jobject uri = e->CallStaticObjectMethod(provider, forFile, activity_, authority, file);
    return s.ok("FileProvider.getUriForFile") ? uri : nullptr;
}

void AndroidLinks::share(const std::string& subject, const std::string& title, const std::string& message,
                         const std::string& imagePath)
{
    trace_.add("share", subject + "\t" + title + "\t" + message + "\t" + imagePath);
    Step s(env_, trace_);
    if (!s) return;
    JNIEnv* e = s.e;
    jclass intentClass = s.findClass("android/content/Intent");
    jmethodID make = intentClass ? s.method(intentClass, "<init>", "()V") : nullptr;
    jmethodID setAction = make ? s.method(intentClass, "setAction", "(Ljava/lang/String;)Landroid/content/Intent;") : nullptr;
    jmethodID setType = setAction ? s.method(intentClass, "setType", "(Ljava/lang/String;)Landroid/content/Intent;") : nullptr;
    jmethodID putText =
        setType ? s.method(intentClass, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;") : nullptr;
    jobject send = putText ? s.staticText(intentClass, "ACTION_SEND") : nullptr;
    jstring type = send ? s.text("image/*") : nullptr;
    if (!type) return;
    jobject intent = e->NewObject(intentClass, make);
    if (!s.ok("new Intent")) return;
    e->CallObjectMethod(intent, setAction, send);
    if (!s.ok("setAction")) return;
    e->CallObjectMethod(intent, setType, type);
    if (!s.ok("setType")) return;
    const std::pair<const char*, const std::string&> extras[] = {
        {"EXTRA_SUBJECT", subject}, {"EXTRA_TITLE", title}, {"EXTRA_TEXT", message}};
    for (const auto& [key, value] : extras) {
        jobject name = s.staticText(intentClass, key);
        jstring content = name ? s.text(value) : nullptr;
        if (!content) return;
        e->CallObjectMethod(intent, putText, name, content);
        if (!s.ok(key)) return;
    }
    // A picture that cannot be handed over only drops the picture.
    if (jobject uri = imagePath.empty() ? nullptr : contentUri(s, imagePath)) attachStream(s, intentClass, intent, uri);
    if (!startActivity(s, activity_, intent)) trace_.add("log", "the share could not start");
}

}  // namespace qa::android
