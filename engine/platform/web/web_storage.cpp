/*
 * Ties the engine to Emscripten's file system and the browser's storage. The C++ side keeps one
 * shared State and decides when to write; the EM_JS functions do the browser work and report back
 * through the two exported C functions at the end. The JavaScript half keeps its own state in
 * Module.linkrunStorage, which exists only after a successful mount. Mount() has to come first,
 * and Watch() belongs after its ready callback, when the folder's contents have arrived.
 */
#include "engine/platform/web/web_storage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include "engine/scene/log.h"

namespace engine {
namespace {

struct State {
    WebStorage::Ready ready = nullptr;
    void* user = nullptr;
    std::string watched;
    bool seen = false;
    // Meaningful only while `seen` is true; Poll() compares file stats only when the file existed
    // at both looks.
    struct stat last {};
    std::uint64_t writes = 0;
    std::uint64_t failures = 0;
};

State& S() {
    static State s;
    return s;
}

// clang-format off
EM_JS(void, LinkrunMountStorage, (const char* dir), {
    var path = UTF8ToString(dir);
    try {
        // Mounting needs an existing directory. If either call throws, linkrunStorage is never
        // created, so later write-backs return at once and neither counter moves.
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn('saved progress: cannot mount ' + path + ': ' + e);
        _engine_web_storage_loaded(0);
        return;
    }
    Module.linkrunStorage = { busy: false, again: false, stashSeq: 0, file: '' };
    FS.syncfs(true, function(err) {
        if (err) console.warn('saved progress: cannot read the browser storage (' + err + '); starting fresh');
        _engine_web_storage_loaded(err ? 0 : 1);
    });
});

// IndexedDB writes finish later, and a page that is closing may never see them finish; so each
// write-back also keeps the watched file in localStorage, which writes at once. The copy goes when
// an IndexedDB write-back that began after it has finished.
EM_JS(void, LinkrunSyncStorage, (), {
    var s = Module.linkrunStorage;
    if (!s) return;
    if (s.file) {
        try {
            var bytes = FS.readFile(s.file);
            var text = '';
            // One character per byte, as btoa needs. The slices of 8192 keep the argument count of
            // apply within what JavaScript engines accept; a file of 20000 bytes takes three
            // rounds.
            for (var i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
            s.stashSeq++;
            localStorage.setItem('linkrun-stash:' + s.file, btoa(text));
        } catch (e) {
            if (!s.stashWarned) console.warn('saved progress: no quick copy in localStorage (' + e + ')');
            s.stashWarned = true;
        }
    }
    if (s.busy) { s.again = true; return; }
    s.busy = true;
    var run = function() {
        // Remembers the newest copy this sync can include. If a save raises stashSeq from 4 to 5
        // while it runs, 4 no longer matches and the copy stays until the follow-up run succeeds.
        var covers = s.stashSeq;
        FS.syncfs(false, function(err) {
            _engine_web_storage_written(err ? 0 : 1);
            if (!err && covers === s.stashSeq && s.file) {
                try { localStorage.removeItem('linkrun-stash:' + s.file); } catch (e) {}
            }
            if (s.again) {
                s.again = false;
                run();
            } else {
                s.busy = false;
            }
        });
    };
    run();
});

// Takes the watched file from its localStorage copy when one is there: the last write-back to
// IndexedDB did not finish. Returns 1 when it did.
EM_JS(int, LinkrunRestoreStash, (const char* file), {
    var s = Module.linkrunStorage;
    var path = UTF8ToString(file);
    if (s) s.file = path;
    var text = null;
    try { text = localStorage.getItem('linkrun-stash:' + path); } catch (e) { return 0; }
    if (!text) return 0;
    try {
        var raw = atob(text);
        var bytes = new Uint8Array(raw.length);
        for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
        FS.writeFile(path, bytes);
        return 1;
    } catch (e) {
        console.warn('saved progress: the quick copy of ' + path + ' is unreadable (' + e + '); not used');
        // Dropped so that the same broken copy is not tried again at the next start.
        try { localStorage.removeItem('linkrun-stash:' + path); } catch (e2) {}
        return 0;
    }
});
// clang-format on

bool SameStat(const struct stat& a, const struct stat& b) {
    // Size alone would miss a rewrite of equal length; the inode and the modification time down to
    // nanoseconds catch a replaced or rewritten file.
    return a.st_size == b.st_size && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

void WebStorage::Mount(const std::string& dir, Ready ready, void* user) {
    // Stored before the mount call, because a failed mount calls engine_web_storage_loaded before
    // LinkrunMountStorage returns.
    S().ready = ready;
    S().user = user;
    LinkrunMountStorage(dir.c_str());
}

void WebStorage::Watch(const std::string& file) {
    State& s = S();
    s.watched = file;
    const bool restored = !file.empty() && LinkrunRestoreStash(file.c_str()) != 0;
    // Taken after the restore, so the restored file becomes the baseline and the next Poll() does
    // not see it as a change.
    s.seen = !file.empty() && ::stat(file.c_str(), &s.last) == 0;
    if (restored) {
        Log::Info("saved progress: the last save had not reached IndexedDB; taken from its quick copy");
        Flush();
    }
}

void WebStorage::Poll() {
    State& s = S();
    if (s.watched.empty()) return;
    struct stat now {};
    const bool exists = ::stat(s.watched.c_str(), &now) == 0;
    // Appearing and disappearing count as changes too; a file missing at both looks does not.
    if (exists == s.seen && (!exists || SameStat(now, s.last))) return;
    s.seen = exists;
    s.last = now;
    Flush();
}

void WebStorage::Flush() {
    LinkrunSyncStorage();
}

std::uint64_t WebStorage::Writes() {
    return S().writes;
}
std::uint64_t WebStorage::Failures() {
    return S().failures;
}

}  // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE void engine_web_storage_loaded(int ok) {
    engine::State& s = engine::S();
    if (!s.ready) return;
    const engine::WebStorage::Ready ready = s.ready;
    // Cleared before the call, so the callback runs once per Mount() and may itself mount again
    // without its new pointer being wiped.
    s.ready = nullptr;
    ready(ok != 0, s.user);
}

EMSCRIPTEN_KEEPALIVE void engine_web_storage_written(int ok) {
    engine::State& s = engine::S();
    if (ok) {
        ++s.writes;
    } else {
        // Only the first failure is logged; later ones just raise the count.
        if (s.failures++ == 0)
            engine::Log::Error("saved progress: the browser refused to store the game's files");
    }
}

}  // extern "C"
