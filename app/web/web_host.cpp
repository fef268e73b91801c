/*
 * Answers a few host calls with the browser's own facilities and passes the rest to the desktop
 * host. Call compares the method name with each one handled here, reads the variant arguments
 * through forgiving helpers, and crosses into JavaScript through the EM_JS functions.
 */
#include "app/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

namespace app {
namespace {

// clang-format off
// Texts are passed as pointer and length, so that an event costs no copy on this side.
EM_JS(void, LinkrunConsoleAnalytics, (const char* c, int cn, const char* n, int nn, const char* v, int vn), {
    var text = function(p, len) { return len > 0 ? UTF8ToString(p, len) : ''; };
    console.info('analytics', { category: text(c, cn), name: text(n, nn), value: text(v, vn) });
});

// The text is copied to the module's heap, with one byte more for the closing zero, and the caller
// must free it.
EM_JS(char*, LinkrunUserAgent, (), {
    var s = (navigator && navigator.userAgent) || 'web browser';
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

EM_JS(int, LinkrunDeviceMemoryGb, (), {
    return (navigator && navigator.deviceMemory) ? Math.round(navigator.deviceMemory) : 0;
});

EM_JS(void, LinkrunHideSplash, (), {
    if (typeof Module.onLinkrunHideSplash === 'function') Module.onLinkrunHideSplash();
});

EM_JS(void, LinkrunVibrate, (int ms), {
    if (navigator && typeof navigator.vibrate === 'function') navigator.vibrate(ms);
});
// clang-format on

std::string_view TextArg(std::span<const game::HostArg> args, std::size_t i) {
    // A missing argument, or one that is not a string, reads as empty text. The view points into
    // args and must not outlive it.
    if (i >= args.size()) return {};
    const auto* s = std::get_if<std::string>(&args[i]);
    return s ? std::string_view(*s) : std::string_view();
}

std::int64_t NumberArg(std::span<const game::HostArg> args, std::size_t i) {
    if (i >= args.size()) return 0;
    // Either integer width is accepted; anything else gives 0, which Vibrate ignores.
    if (const auto* v = std::get_if<std::int64_t>(&args[i])) return *v;
    if (const auto* v = std::get_if<std::int32_t>(&args[i])) return *v;
    return 0;
}

void SendAnalytics(std::string_view category, std::string_view name, std::string_view value) {
    LinkrunConsoleAnalytics(category.data(), static_cast<int>(category.size()), name.data(),
                            static_cast<int>(name.size()), value.data(), static_cast<int>(value.size()));
}

}  // namespace

WebHost::WebHost() {
    char* agent = LinkrunUserAgent();
    mModel = agent;
    std::free(agent);
}

game::HostValue WebHost::Call(std::string_view method, std::span<const game::HostArg> args) {
    namespace M = game::HostMethod;
    if (method == M::FlurryLogEventMap) {
        SendAnalytics(TextArg(args, 0), TextArg(args, 1), TextArg(args, 2));
        return {};
    }
    if (method == M::FlurryLogEvent) {
        // Empty views may carry a null pointer, which the script never reads because it tests the
        // length first.
        SendAnalytics({}, TextArg(args, 0), {});
        return {};
    }
    if (method == M::GetModel) return mModel;
    if (method == M::GetPhoneMemory) {
        const int gb = LinkrunDeviceMemoryGb();
        // Whole GB become MB, so 8 gives 8192. A reading of 0.25 rounds to 0 and takes the 400
        // fallback, as an absent one does.
        return gb > 0 ? std::int64_t{gb} * 1024 : std::int64_t{400};
    }
    if (method == M::Vibrate) {
        const std::int64_t ms = NumberArg(args, 0);
        // The cap comes before the narrowing to int, so a huge 64-bit duration becomes 5000
        // instead of wrapping.
        if (ms > 0) LinkrunVibrate(static_cast<int>(std::min<std::int64_t>(ms, 5000)));
        return {};
    }
    // There is no return here, so the desktop host still gets this call after the splash is told
    // to go.
    if (method == M::HideFakeLoading) LinkrunHideSplash();
    return DesktopHost::Call(method, args);
}

}  // namespace app
