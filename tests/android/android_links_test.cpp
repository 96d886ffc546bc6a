// The Android bridge of links and sharing, run on this machine against a Java of our own: a JNI
// function table that records every call and hands out fake classes and objects (intents, URIs,
// files), with Android's constants. It checks what the system would be handed.
#include "platform/android/AndroidLinks.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

// A Java object as far as the bridge can tell: its class, a text (a string's, a URI's, a file's
// path, a static field's value), and what an intent was given.
struct FakeObject {
    // Slash-separated class name; a class object has "java/lang/Class" here and the name of the
    // class it stands for in text.
    std::string cls;
    std::string text;
    std::string action, type;
    std::vector<std::pair<std::string, std::string>> extras;  // key, value text
    int flags = 0;
    std::string data;
};

// A method or field ID given to the bridge is the address of one of these.
struct FakeMember {
    std::string cls, name, signature;
};

struct FakeJava;
// The JNIEnv handed to the bridge, which knows its fake Java.
struct RecordingEnv : JNIEnv {
    // Set by FakeJava's constructor; it lets the captureless table functions get from a JNIEnv
    // back to their recorder.
    FakeJava* java = nullptr;
};

struct FakeJava {
    JNINativeInterface_ table{};
    RecordingEnv env;
    std::deque<FakeObject> objects;  // stable addresses
    std::deque<FakeMember> members;
    std::vector<std::string> calls;     // "Class.method" in order
    // Copies taken at the moment of the call, so later changes to an intent do not show here.
    std::vector<FakeObject> started;    // intents handed to startActivity
    std::string throwIn;                // a method ("Class.method") that throws
    bool pending = false;
    // Local frames pushed minus frames popped; the tests expect 0 once a bridge call has returned.
    int frames = 0;
    std::vector<std::string> callsWhilePending;
    FakeObject* activity;

    FakeJava();
    // The handle is the object's own address in the deque, which later additions do not move.
    // Objects live as long as the FakeJava, whatever frames are popped.
    jobject make(std::string cls, std::string text = {})
    {
        FakeObject& o = objects.emplace_back();
        o.cls = std::move(cls);
        o.text = std::move(text);
        return reinterpret_cast<jobject>(&objects.back());
    }
    // Reverses make by casting the handle back, so the handle must not be null.
    static FakeObject& of(jobject o) { return *reinterpret_cast<FakeObject*>(o); }
    FakeMember& member(jmethodID m) { return *reinterpret_cast<FakeMember*>(m); }
    void* addMember(jclass c, const char* name, const char* sig)
    {
        // The class name comes from the class object's text, where FindClass and GetObjectClass
        // put it. Every lookup adds a new record, even for a member already looked up.
        members.push_back({of(c).text, name, sig});
        return &members.back();
    }
    void called(const std::string& what)
    {
        // The pending test comes before throwIn is compared, so the call that throws is not itself
        // counted as made while an exception was pending.
        if (pending) callsWhilePending.push_back(what);
        calls.push_back(what);
        if (what == throwIn) pending = true;
    }
    jobject invoke(jobject self, jclass staticClass, jmethodID id, va_list args);
};

FakeJava& java(JNIEnv* env) { return *static_cast<RecordingEnv*>(env)->java; }

// The argument list of a method signature, read from the call's va_list: texts of the objects.
std::vector<std::string> readArgs(const std::string& signature, va_list args)
{
    std::vector<std::string> out;
    for (std::size_t i = 1; i < signature.size() && signature[i] != ')'; ++i) {
        if (signature[i] == 'L') {
            jobject o = va_arg(args, jobject);
            out.push_back(o ? FakeJava::of(o).text : "null");
            // Skips the class name, whose letters would otherwise be taken for further argument
            // types.
            i = signature.find(';', i);
        } else if (signature[i] == 'I') {
            out.push_back(std::to_string(va_arg(args, jint)));
        } else {
            FAIL("an argument the fake does not know: " << signature);
        }
    }
    return out;
}

// Looked up with at(), so a constant the bridge asks for that is not listed throws instead of
// yielding an empty text.
const std::map<std::string, std::string> kConstants = {
    {"ACTION_VIEW", "android.intent.action.VIEW"}, {"ACTION_SEND", "android.intent.action.SEND"},
    {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"}, {"EXTRA_TITLE", "android.intent.extra.TITLE"},
    {"EXTRA_TEXT", "android.intent.extra.TEXT"}, {"EXTRA_STREAM", "android.intent.extra.STREAM"}};
constexpr jint kGrantRead = 1;  // Intent.FLAG_GRANT_READ_URI_PERMISSION

// Serves constructors, static methods and object methods alike, telling them apart by the class
// and name recorded in the ID. The first two come with a null self.
jobject FakeJava::invoke(jobject self, jclass staticClass, jmethodID id, va_list args)
{
    FakeMember& m = member(id);
    called(m.cls + "." + m.name);
    // A call that throws has no effect and yields null, so no object is made and no intent is
    // altered.
    if (pending) return nullptr;
    auto a = readArgs(m.signature, args);
    if (m.cls == "android/net/Uri" && m.name == "parse") return make("android/net/Uri", a[0]);
    if (m.name == "getUriForFile") {
        // The provider's paths cover the app's files folder; the address names the file.
        std::string path = a[2];
        auto slash = path.rfind('/');
        return make("android/net/Uri", "content://" + a[1] + "/files" + path.substr(slash));
    }
    if (m.name == "<init>") {
        // The first argument becomes the new object's text, which is how a file object carries its
        // path.
        jobject o = make(m.cls, a.empty() ? "" : a[0]);
        // The two-argument intent constructor takes action and URI; the URI's text is the address
        // given to Uri.parse, so the tests can compare it unchanged.
        if (m.cls == "android/content/Intent" && a.size() == 2) of(o).action = a[0], of(o).data = a[1];
        return o;
    }
    (void)staticClass;
    FakeObject& o = of(self);
    if (m.name == "setAction") o.action = a[0];
    else if (m.name == "setType") o.type = a[0];
    else if (m.name == "putExtra") o.extras.emplace_back(a[0], a[1]);
    else if (m.name == "addFlags") o.flags |= std::stoi(a[0]);
    else FAIL("a method the fake does not know: " << m.cls << "." << m.name);
    // Android's intent setters return the intent itself, so chained calls go on working on the
    // same object.
    return self;
}

// Fills the table slots that have no fake, so using one ends the run with a message instead of a
// jump through a null pointer.
[[noreturn]] void unexpected()
{
    std::fputs("android_links_test: the bridge called a JNI function the fake does not offer\n", stderr);
    std::abort();
}

FakeJava::FakeJava()
{
    // Every slot traps, then the functions the bridge may use.
    void** slots = reinterpret_cast<void**>(&table);
    // Treats the table as a plain array of pointers. This must run before the assignments below,
    // or it would overwrite them.
    for (std::size_t i = 0; i < sizeof table / sizeof(void*); ++i) slots[i] = reinterpret_cast<void*>(&unexpected);
    // From here the environment points into this very object, so a FakeJava must stay where it was
    // built and not be copied.
    env.functions = &table;
    env.java = this;
    activity = &of(make("org/libsdl/app/SDLActivity", "activity"));

    table.PushLocalFrame = [](JNIEnv* e, jint) -> jint { ++java(e).frames; return 0; };
    // Hands the result back unchanged, since popping a frame frees nothing here.
    table.PopLocalFrame = [](JNIEnv* e, jobject r) -> jobject { --java(e).frames; return r; };
    // The exception functions do not go through called(), because JNI allows them while an
    // exception is pending; they must not land in callsWhilePending.
    table.ExceptionCheck = [](JNIEnv* e) -> jboolean { return java(e).pending ? JNI_TRUE : JNI_FALSE; };
    table.ExceptionClear = [](JNIEnv* e) { java(e).pending = false; };
    table.ExceptionDescribe = [](JNIEnv* e) { java(e).calls.push_back("ExceptionDescribe"); };
    table.FindClass = [](JNIEnv* e, const char* name) -> jclass {
        java(e).called(std::string("FindClass ") + name);
        return static_cast<jclass>(java(e).make("java/lang/Class", name));
    };
    table.GetObjectClass = [](JNIEnv* e, jobject o) -> jclass {
        java(e).called("GetObjectClass");
        // Makes a class object named after the object's own class, so methods found through it are
        // recorded as, for example, "org/libsdl/app/SDLActivity.startActivity".
        return static_cast<jclass>(java(e).make("java/lang/Class", FakeJava::of(o).cls));
    };
    table.GetMethodID = [](JNIEnv* e, jclass c, const char* n, const char* s) -> jmethodID {
        java(e).called("GetMethodID");
        return static_cast<jmethodID>(java(e).addMember(c, n, s));
    };
    table.GetStaticMethodID = [](JNIEnv* e, jclass c, const char* n, const char* s) -> jmethodID {
        java(e).called("GetStaticMethodID");
        return static_cast<jmethodID>(java(e).addMember(c, n, s));
    };
    table.GetStaticFieldID = [](JNIEnv* e, jclass c, const char* n, const char* s) -> jfieldID {
        java(e).called("GetStaticFieldID");
        return static_cast<jfieldID>(java(e).addMember(c, n, s));
    };
    table.GetStaticObjectField = [](JNIEnv* e, jclass, jfieldID f) -> jobject {
        auto& m = *reinterpret_cast<FakeMember*>(f);
        java(e).called("GetStaticObjectField " + m.name);
        return java(e).make("java/lang/String", kConstants.at(m.name));
    };
    table.GetStaticIntField = [](JNIEnv* e, jclass, jfieldID f) -> jint {
        auto& m = *reinterpret_cast<FakeMember*>(f);
        java(e).called("GetStaticIntField " + m.name);
        CHECK(m.name == "FLAG_GRANT_READ_URI_PERMISSION");
        return kGrantRead;
    };
    table.NewStringUTF = [](JNIEnv* e, const char* s) -> jstring {
        java(e).called("NewStringUTF");
        return static_cast<jstring>(java(e).make("java/lang/String", s));
    };
    // The variadic C++ wrappers in jni.h go through these V forms, so the plain variadic slots can
    // stay trapped.
    table.NewObjectV = [](JNIEnv* e, jclass c, jmethodID m, va_list a) -> jobject { return java(e).invoke(nullptr, c, m, a); };
    table.CallObjectMethodV = [](JNIEnv* e, jobject o, jmethodID m, va_list a) -> jobject { return java(e).invoke(o, nullptr, m, a); };
    table.CallStaticObjectMethodV = [](JNIEnv* e, jclass c, jmethodID m, va_list a) -> jobject {
        return java(e).invoke(nullptr, c, m, a);
    };
    table.CallVoidMethodV = [](JNIEnv* e, jobject o, jmethodID id, va_list a) {
        FakeJava& j = java(e);
        FakeMember& m = j.member(id);
        j.called(m.cls + "." + m.name);
        // Leaves before recording, so a startActivity that throws adds nothing to started.
        if (j.pending) return;
        CHECK(m.name == "startActivity");
        CHECK(FakeJava::of(o).text == "activity");
        j.started.push_back(FakeJava::of(va_arg(a, jobject)));
    };
}

// One fresh fake and bridge per case. links is built from java and trace, so both must be declared
// before it.
struct Bridge {
    FakeJava java;
    qa::Trace trace;
    qa::android::AndroidLinks links{&java.env, reinterpret_cast<jobject>(java.activity), "app.qalamora.files",
                                    "/data/user/0/app.qalamora/files", trace};
};

std::string extra(const FakeObject& intent, const std::string& key)
{
    for (const auto& [k, v] : intent.extras)
        if (k == key) return v;
    // Marks a missing extra, which an empty text could not tell from an extra that was set to
    // nothing.
    return "(none)";
}

}  // namespace

TEST_CASE("a link and a mail link are each one view intent with the address as it was given")
{
    // The space, the raw UTF-8 bytes and the ampersand would show any re-encoding of the address
    // on its way to the intent.
    for (std::string address : {"https://qalamora.example/orang tua?x=1&y=\xc3\xa9", "mailto:halo@qalamora.example?subject=Salam kenal"}) {
        CAPTURE(address);
        Bridge b;
        b.links.openUrl(address);
        REQUIRE(b.java.started.size() == 1);
        CHECK(b.java.started[0].action == "android.intent.action.VIEW");
        CHECK(b.java.started[0].data == address);
        CHECK(b.java.started[0].extras.empty());
        CHECK(b.java.frames == 0);
        // The trace must hold exactly one entry, under "mail" for a mailto address and under "url"
        // for others.
        CHECK(b.trace.details(address.rfind("mailto:", 0) == 0 ? "mail" : "url") == std::vector<std::string>{address});
    }
}

TEST_CASE("a share is one send intent with subject, title and text, and a readable content address when a picture is given")
{
    struct Case {
        std::string picture;
        std::string stream;
        int flags;
    };
    // With a picture the intent carries both the content address and the read grant; without one
    // it carries neither.
    for (const Case& c : {Case{"/data/user/0/app.qalamora/files/picture.jpg", "content://app.qalamora.files/files/picture.jpg", kGrantRead},
                          Case{"", "(none)", 0}}) {
        CAPTURE(c.picture);
        Bridge b;
        b.links.share("Aplikasi Qalamora", "Ayo pakai aplikasi Qalamora", "Assalamu'alaikum\nhttps://store", c.picture);
        REQUIRE(b.java.started.size() == 1);
        const FakeObject& intent = b.java.started[0];
        CHECK(intent.action == "android.intent.action.SEND");
        CHECK(intent.type == "image/*");
        CHECK(extra(intent, "android.intent.extra.SUBJECT") == "Aplikasi Qalamora");
        CHECK(extra(intent, "android.intent.extra.TITLE") == "Ayo pakai aplikasi Qalamora");
        CHECK(extra(intent, "android.intent.extra.TEXT") == "Assalamu'alaikum\nhttps://store");
        CHECK(extra(intent, "android.intent.extra.STREAM") == c.stream);
        CHECK(intent.flags == c.flags);
        CHECK(b.java.frames == 0);
    }
}

TEST_CASE("a Java exception is described, cleared and logged, and nothing more is asked of Java while it is pending")
{
    struct Case {
        std::string throwIn;
        bool share;
        size_t started;
        std::string log;
    };
    // Each case names the call that throws, whether to share or open a link, how many intents
    // still start, and a line the log must contain.
    const Case cases[] = {
        {"org/libsdl/app/SDLActivity.startActivity", false, 0, "could not open https://qalamora.example/"},
        {"android/net/Uri.parse", false, 0, "Java exception in Uri.parse"},
        {"org/libsdl/app/SDLActivity.startActivity", true, 0, "the share could not start"},
        // A picture the file provider will not hand out: the share goes without it.
        {"androidx/core/content/FileProvider.getUriForFile", true, 1, "Java exception in FileProvider.getUriForFile"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.throwIn);
        Bridge b;
        b.java.throwIn = c.throwIn;
        if (c.share) b.links.share("s", "t", "m", "/elsewhere/picture.jpg");
        else b.links.openUrl("https://qalamora.example/");
        CHECK_FALSE(b.java.pending);
        CHECK(b.java.callsWhilePending.empty());
        CHECK(b.java.started.size() == c.started);
        // The one case that still starts an intent must have dropped the picture.
        if (c.started) CHECK(extra(b.java.started[0], "android.intent.extra.STREAM") == "(none)");
        // Exactly one, so the exception is neither swallowed silently nor reported twice.
        CHECK(std::count(b.java.calls.begin(), b.java.calls.end(), "ExceptionDescribe") == 1);
        auto logs = b.trace.details("log");
        CHECK(std::find(logs.begin(), logs.end(), c.log) != logs.end());
        // Frames must balance on the failing paths too, where the bridge gives up early.
        CHECK(b.java.frames == 0);
    }
}
