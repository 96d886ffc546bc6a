/*
 * Collects microphone sound in the browser as a queue of chunks on Module and copies it into C++
 * vectors on request; it also brings pack files in through a file picker and out as downloads.
 * Starting the microphone and picking a file only begin the work: the browser finishes later, so
 * the caller polls state() and picked().
 */
#include "platform/web/PageMicrophone.h"

#include <emscripten.h>

// Module.qalamoraMic: state 0 off, 1 asking, 2 on, 3 none, 4 refused; chunks of what was heard.
EM_JS(void, pageMicrophoneStart, (), {
    var m = Module.qalamoraMic = Module.qalamoraMic || {state: 0, chunks: [], rate: 48000};
    m.chunks = [];
    m.state = 1;
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) { m.state = 3; return; }
    navigator.mediaDevices.getUserMedia({audio: {echoCancellation: false, autoGainControl: false}, video: false})
        .then(function(stream) {
            // stop() has set the state to 0 by then, and the stream that came too late must be
            // ended here, since stop() had no stream to end.
            if (m.state !== 1) { stream.getTracks().forEach(function(t) { t.stop(); }); return; }  // stopped while asking
            var ctx = new (window.AudioContext || window.webkitAudioContext)();
            var source = ctx.createMediaStreamSource(stream);
            var node = ctx.createScriptProcessor(4096, 1, 1);
            // The samples are copied because the browser may reuse the event's buffer after the
            // callback.
            node.onaudioprocess = function(e) { if (m.state === 2) m.chunks.push(new Float32Array(e.inputBuffer.getChannelData(0))); };
            source.connect(node);
            node.connect(ctx.destination);  // a processor is run only while it goes somewhere; it writes silence
            m.stream = stream; m.ctx = ctx; m.node = node; m.source = source; m.rate = ctx.sampleRate;
            m.state = 2;
        })
        .catch(function(err) {
            // A refusal gives 4; other failures, such as no device being found, give 3.
            m.state = err && (err.name === 'NotAllowedError' || err.name === 'SecurityError') ? 4 : 3;
        });
});
// States 3 and 4 are kept, so the reason for a failure can still be read. The chunks stay as well:
// sound heard before the stop can be taken until the next start clears it.
EM_JS(void, pageMicrophoneStop, (), {
    var m = Module.qalamoraMic;
    if (!m) return;
    if (m.state === 1 || m.state === 2) m.state = 0;
    if (m.stream) m.stream.getTracks().forEach(function(t) { t.stop(); });
    if (m.node) m.node.disconnect();
    if (m.source) m.source.disconnect();
    if (m.ctx) m.ctx.close();
    m.stream = m.node = m.source = m.ctx = null;
});
EM_JS(int, pageMicrophoneState, (), { return Module.qalamoraMic ? Module.qalamoraMic.state : 0; });
EM_JS(int, pageMicrophoneRate, (), { return Module.qalamoraMic ? Module.qalamoraMic.rate | 0 : 48000; });
EM_JS(int, pageMicrophoneHeard, (), {
    var m = Module.qalamoraMic, n = 0;
    if (m) m.chunks.forEach(function(c) { n += c.length; });
    return n;
});
// HEAPF32 is indexed in floats, so the byte address is divided by 4. A chunk taken in part keeps
// its rest at the front: with two chunks of 4096 and a count of 5000, the second gives 904 and
// keeps 3192.
EM_JS(void, pageMicrophoneTake, (float* out, int count), {
    var m = Module.qalamoraMic, at = out >> 2, end = at + count;
    while (m.chunks.length && at < end) {
        var c = m.chunks[0], n = Math.min(c.length, end - at);
        HEAPF32.set(c.subarray(0, n), at);
        at += n;
        if (n === c.length) m.chunks.shift(); else m.chunks[0] = c.subarray(n);
    }
});

// A pack picked by the user is written into the page's file system, then said to be there.
EM_JS(void, pagePickPack, (const char* path), {
    var into = UTF8ToString(path);
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.zip,application/zip';
    input.onchange = function() {
        var file = input.files && input.files[0];
        if (!file) return;
        // The flag is raised only after the whole file is written, so picked() does not name a
        // file still being read.
        file.arrayBuffer().then(function(bytes) {
            FS.writeFile(into, new Uint8Array(bytes));
            Module.qalamoraPackPicked = 1;
        });
    };
    input.click();
});
// Reading clears the flag, so one pick is reported once.
EM_JS(int, pagePackPicked, (), { var p = Module.qalamoraPackPicked | 0; Module.qalamoraPackPicked = 0; return p; });
EM_JS(void, pageOfferFile, (const char* path, const char* name), {
    var url = URL.createObjectURL(new Blob([FS.readFile(UTF8ToString(path))], {type: 'application/zip'}));
    var a = document.createElement('a');
    a.href = url;
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
});

namespace qa::page {

namespace {
constexpr const char* kPicked = "/tmp/qalamora-picked.zip";
}

void PageMicrophone::start() { pageMicrophoneStart(); }
void PageMicrophone::stop() { pageMicrophoneStop(); }
int PageMicrophone::rate() const { return pageMicrophoneRate(); }

Microphone::State PageMicrophone::state()
{
    switch (pageMicrophoneState()) {
    case 1: return State::asking;
    case 2: return State::on;
    case 3: return State::none;
    case 4: return State::refused;
    default: return State::off;
    }
}

// The count and the copy run without returning to the browser's event loop, so no chunk arrives
// between them and the vector is filled exactly.
std::vector<float> PageMicrophone::take()
{
    std::vector<float> out(static_cast<std::size_t>(pageMicrophoneHeard()));
    if (!out.empty()) pageMicrophoneTake(out.data(), int(out.size()));
    return out;
}

// Browsers open a file picker only in answer to a user's action, so this belongs close to a click
// or key press.
void PagePackFiles::pick() { pagePickPack(kPicked); }

std::optional<std::string> PagePackFiles::picked()
{
    if (!pagePackPicked()) return std::nullopt;
    // Each pick is written to this same path and replaces the one before.
    return std::string(kPicked);
}

void PagePackFiles::offer(const std::string& path, const std::string& name) { pageOfferFile(path.c_str(), name.c_str()); }

}  // namespace qa::page
