#include "platform/ads/local_ads.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/ads/sdk_thread.h"
#include "platform/i18n/tr.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// An advert's own close button, not the game's.
constexpr const char* kClosePicture = "pictures/ad_close.svg";

// Units of the SDK's published test publisher serve labelled test adverts.
bool isTestUnit(const std::string& unit) {
    // Searching backwards from position 0 can match at the very start only, so this is a prefix
    // test.
    return unit.rfind("ca-app-pub-3940256099942544/", 0) == 0;
}

Json describe(const AdRequest& r) {
    Json j = Json::object();
    j["test_devices"] = r.testDevices;
    j["keywords"] = r.keywords;
    // Unset choices are left out of the trace, so "not said" can be told from a value such as
    // false.
    if (r.gender) j["gender"] = static_cast<int>(*r.gender);
    if (r.childDirectedTreatment) j["child_directed"] = *r.childDirectedTreatment;
    return j;
}

// Placed by its centre, as draw commands are; points exactly on an edge count as inside.
struct Box {
    float cx, cy, w, h;
    bool contains(float x, float y) const {
        return std::abs(x - cx) <= w / 2 && std::abs(y - cy) <= h / 2;
    }
};

// Where the parts of a full-screen interstitial sit on a canvas of this size.
struct InterstitialLayout {
    Box card, close, closeHit;
    InterstitialLayout(float width, float height) {
        // The house card keeps its 5:3 shape and fills most of the screen.
        const float h = std::min(height * 0.9f, width * 0.9f * 3 / 5);
        // On a 1334 by 750 canvas the height is the smaller of 675 and 720.36, so the card is 1125
        // by 675. The width limit takes over on narrower canvases.
        card = {width / 2, height / 2, h * 5 / 3, h};
        const float button = std::max(120.0f, height * 0.16f);
        // The centre is 0.65 of a button from the top and right edges, and closeHit is 1.3 buttons
        // wide, so the hit square reaches exactly into the screen corner. At 1334 by 750 the
        // button is 120, its centre is (1256, 78) and the hit square is 156 wide.
        close = {width - button * 0.65f, button * 0.65f, button, button};
        // A finger that lands a little beside the button still closes the advert.
        closeHit = {close.cx, close.cy, button * 1.3f, button * 1.3f};
    }
};

// A smart banner is as wide as the screen. The canvas stands for a landscape phone 375 dp
// tall, for which the SDKs make the strip 32 dp high.
float smartBannerHeight(float canvasHeight) {
    // A 750 pixel high canvas gives a strip of 64.
    return canvasHeight * 32.0f / 375.0f;
}

}  // namespace

class LocalBanner;
class LocalInterstitial;

// The state shared by the layer and the adverts it made. Adverts lock their weak link to it on
// each use, so one that outlives the layer finds it gone and does nothing more.
struct LocalMobileAds::Core {
    Core(Reachability& r, TraceFn t, Settings s)
        : reachability(r), trace(std::move(t)), settings(s) {}

    void emit(Json line) const {
        if (!trace) return;
        Json out;
        // The ordered JSON keeps insertion order, so "ev" goes in first to lead the line and the
        // caller's fields follow in their own order.
        out["ev"] = "ad";
        for (auto& [k, v] : line.items()) out[k] = std::move(v);
        trace(std::move(out));
    }

    enum class Event { Loaded, Failed, Opening, Closed, LeftApplication };
    // An event waiting for the next batch. It owns its advert, so the advert lives until its
    // handlers have run, even if the game has let go of it.
    struct Pending {
        std::shared_ptr<LocalInterstitial> ad;
        Event event;
        std::string message;
    };

    Reachability& reachability;
    TraceFn trace;
    Settings settings;
    SdkThread thread;
    // The time of the latest beforeFrame; load delays are counted from it.
    double now = 0;
    // Banners and interstitials draw from the same counter, so an id in the trace is unique across
    // both kinds.
    int nextId = 1;
    std::vector<std::shared_ptr<LocalBanner>> banners;  // made and not destroyed
    // Interstitials the SDK still holds: loading, loaded, or on screen.
    std::vector<std::shared_ptr<LocalInterstitial>> interstitials;
    std::vector<Pending> pending;
    // The pointer as the layer saw it: a press the game got keeps its moves and release even
    // when an advert opens meanwhile; a press on the advert stays the advert's.
    bool gameHeld = false;
    // Where the current press on an advert began. The release must land in the same place to
    // count.
    enum class Armed { None, Close, Card } armed = Armed::None;
    LocalMobileAds::LeaveFn beforeLeaving;
};

class LocalBanner : public BannerView, public std::enable_shared_from_this<LocalBanner> {
  public:
    enum class State { Made, Loading, Loaded, Failed, Destroyed };
    LocalBanner(std::weak_ptr<LocalMobileAds::Core> core, int id, std::string unit,
                AdPosition position)
        : core_(std::move(core)), id_(id), unit_(std::move(unit)), position_(position) {}

    void loadAd(const AdRequest& request) override {
        auto core = core_.lock();
        if (!core || state_ == State::Destroyed) return;
        core->emit({{"what", "banner_request"},
                    {"banner", id_},
                    {"unit", unit_},
                    {"size", "smart_banner"},
                    {"position", position_ == AdPosition::Top ? "top" : "bottom"},
                    {"request", describe(request)}});
        // A new request on a loaded banner takes it off the screen until that request is due.
        state_ = State::Loading;
        dueAt_ = core->now + core->settings.bannerLoadSeconds;
    }

    void destroy() override {
        // Erasing the banner from the core's list may drop its last other owner while this method
        // and the erase predicate still use the object.
        auto self = shared_from_this();  // the SDK may hold the last reference
        auto core = core_.lock();
        const bool already = state_ == State::Destroyed;
        state_ = State::Destroyed;
        if (!core) return;
        core->emit({{"what", "banner_destroy"}, {"banner", id_}, {"already_destroyed", already}});
        // On a second destroy the banner is no longer in the list, so nothing is erased and only
        // the trace notes the repeat.
        std::erase_if(core->banners, [this](const auto& b) { return b.get() == this; });
    }

    std::weak_ptr<LocalMobileAds::Core> core_;
    int id_;
    std::string unit_;
    AdPosition position_;
    State state_ = State::Made;
    double dueAt_ = 0;
};

class LocalInterstitial : public InterstitialAd,
                          public std::enable_shared_from_this<LocalInterstitial> {
  public:
    enum class State { Made, Loading, Loaded, Failed, Showing, Closed };
    LocalInterstitial(std::weak_ptr<LocalMobileAds::Core> core, int id, std::string unit)
        : core_(std::move(core)), id_(id), unit_(std::move(unit)) {}

    void loadAd(const AdRequest& request) override {
        auto core = core_.lock();
        // An interstitial is good for one request: after the first, and also after a failure or a
        // close, another load is ignored and a new object is needed.
        if (!core || state_ != State::Made) return;
        core->emit({{"what", "interstitial_request"},
                    {"interstitial", id_},
                    {"unit", unit_},
                    {"request", describe(request)}});
        state_ = State::Loading;
        dueAt_ = core->now + core->settings.interstitialLoadSeconds;
        // From here the core keeps the advert alive. One that was never asked to load belongs to
        // its caller alone.
        core->interstitials.push_back(shared_from_this());
    }

    bool isLoaded() const override { return state_ == State::Loaded; }

    void show() override {
        auto core = core_.lock();
        if (!core) return;
        // Showing leaves the Loaded state, so isLoaded turns false and a second show is traced
        // with "shown" false and has no other effect.
        const bool shown = state_ == State::Loaded;
        core->emit({{"what", "interstitial_show"}, {"interstitial", id_}, {"shown", shown}});
        if (!shown) return;
        state_ = State::Showing;
        // A press left over from an earlier advert must not act on this one; a fresh press is
        // needed first.
        core->armed = LocalMobileAds::Core::Armed::None;
        // The opening event waits for the next beforeFrame, but the advert already covers the game
        // and takes new presses.
        core->pending.push_back({shared_from_this(), LocalMobileAds::Core::Event::Opening, {}});
    }

    std::weak_ptr<LocalMobileAds::Core> core_;
    int id_;
    std::string unit_;
    // Written by the SDK thread while the main thread waits for it, read by both.
    std::atomic<State> state_{State::Made};
    double dueAt_ = 0;
};

LocalMobileAds::LocalMobileAds(Reachability& reachability, TraceFn trace)
    : LocalMobileAds(reachability, std::move(trace), Settings{}) {}

LocalMobileAds::LocalMobileAds(Reachability& reachability, TraceFn trace, Settings settings)
    : core_(std::make_shared<Core>(reachability, std::move(trace), settings)) {}

LocalMobileAds::~LocalMobileAds() = default;

// Only traced: loading and showing do not depend on it having been called.
void LocalMobileAds::initialize(const std::string& appId) {
    core_->emit({{"what", "sdk_init"}, {"app_id", appId}});
}

std::shared_ptr<BannerView> LocalMobileAds::makeBanner(const std::string& adUnitId, AdSize,
                                                       AdPosition position) {
    auto banner = std::make_shared<LocalBanner>(core_, core_->nextId++, adUnitId, position);
    // The core keeps the banner until destroy is called, so it can stay on screen even when the
    // caller drops its pointer. The requested size is ignored, since each banner here is a smart
    // banner.
    core_->banners.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> LocalMobileAds::makeInterstitial(const std::string& adUnitId) {
    return std::make_shared<LocalInterstitial>(core_, core_->nextId++, adUnitId);
}

namespace {
// The first in loading order wins if several are in the Showing state; the next one comes to light
// when that one closes.
LocalInterstitial* showing(const LocalMobileAds::Core& core) {
    for (const auto& ad : core.interstitials)
        if (ad->state_ == LocalInterstitial::State::Showing) return ad.get();
    return nullptr;
}
}  // namespace

namespace {

// Settles each event and tells its subscribers. The outcome is written back into the batch,
// because traceEvents reads the same entries afterwards.
void raiseEvents(LocalMobileAds::Core& core, std::vector<LocalMobileAds::Core::Pending>& batch) {
    using Event = LocalMobileAds::Core::Event;
    for (auto& p : batch) {
        LocalInterstitial& ad = *p.ad;
        const AdEventArgs args;
        switch (p.event) {
            case Event::Loaded:
            case Event::Failed:
                // A due load arrives marked Loaded, but the network is looked at here, so a device
                // that went offline during the wait gets a failure.
                if (core.reachability.online()) {
                    // The state changes before the handlers run, so a handler that calls isLoaded
                    // or show at once finds the advert ready.
                    ad.state_ = LocalInterstitial::State::Loaded;
                    p.event = Event::Loaded;
                    ad.OnAdLoaded.raise(&ad, args);
                } else {
                    ad.state_ = LocalInterstitial::State::Failed;
                    p.event = Event::Failed;
                    p.message = "Network Error: the device is offline";
                    ad.OnAdFailedToLoad.raise(&ad, AdFailedToLoadEventArgs{p.message});
                }
                break;
            case Event::Opening:
                ad.OnAdOpening.raise(&ad, args);
                break;
            case Event::Closed:
                ad.OnAdClosed.raise(&ad, args);
                break;
            case Event::LeftApplication:
                ad.OnAdLeavingApplication.raise(&ad, args);
                break;
        }
    }
}

void traceEvents(LocalMobileAds::Core& core,
                 const std::vector<LocalMobileAds::Core::Pending>& batch) {
    using Event = LocalMobileAds::Core::Event;
    // Indexed by the Event value, so the order must follow that enum.
    static const char* names[] = {"loaded", "failed", "opening", "closed", "left_application"};
    for (auto& p : batch) {
        const LocalInterstitial& ad = *p.ad;
        bool heard = false;
        switch (p.event) {
            case Event::Loaded:
                heard = ad.OnAdLoaded.hasHandlers();
                break;
            case Event::Failed:
                heard = ad.OnAdFailedToLoad.hasHandlers();
                break;
            case Event::Opening:
                heard = ad.OnAdOpening.hasHandlers();
                break;
            case Event::Closed:
                heard = ad.OnAdClosed.hasHandlers();
                break;
            case Event::LeftApplication:
                heard = ad.OnAdLeavingApplication.hasHandlers();
                break;
        }
        Json line{{"what", "interstitial_event"},
                  {"interstitial", ad.id_},
                  {"event", names[static_cast<int>(p.event)]},
                  {"subscribed", heard}};
        if (p.event == Event::Failed) line["message"] = p.message;
        core.emit(std::move(line));
    }
    // The SDK lets go of adverts that are over.
    std::erase_if(core.interstitials, [](const auto& ad) {
        return ad->state_ == LocalInterstitial::State::Failed ||
               ad->state_ == LocalInterstitial::State::Closed;
    });
}

}  // namespace

// Call once a frame with the current time, before the game reads events; on return the list holds
// only what the game may hear.
void LocalMobileAds::beforeFrame(double now, std::vector<PointerEvent>& events) {
    Core& core = *core_;
    // Events of the last frame that are still waiting go first: this frame must not see them
    // twice or overtake them.
    core.thread.catchUp();
    core.now = now;
    using Armed = Core::Armed;
    using Event = Core::Event;

    // The pointer first: a tap that closes the advert must be heard in this very frame.
    std::vector<PointerEvent> forGame;
    const InterstitialLayout layout(core.settings.canvasWidth, core.settings.canvasHeight);
    for (const PointerEvent& e : events) {
        // Looked up anew for each event, because a release earlier in this frame may have closed
        // the advert; events after it then go to the game, while the closing release does not.
        LocalInterstitial* ad = showing(core);
        // With an advert up, moves and the release of a press the game already has still go to the
        // game. A new press ends that and belongs to the advert.
        if (!ad || (core.gameHeld && e.type != PointerEvent::Type::Down)) {
            if (e.type == PointerEvent::Type::Down) core.gameHeld = true;
            if (e.type == PointerEvent::Type::Up) core.gameHeld = false;
            forGame.push_back(e);
            continue;
        }
        if (e.type == PointerEvent::Type::Down) {
            core.gameHeld = false;
            // The close area is tested first because it overlaps the card: at 1334 by 750 it
            // starts at x = 1178 while the card runs to 1229.5.
            core.armed = layout.closeHit.contains(e.x, e.y) ? Armed::Close
                         : layout.card.contains(e.x, e.y)   ? Armed::Card
                                                            : Armed::None;
        } else if (e.type == PointerEvent::Type::Up) {
            if (core.armed == Armed::Close && layout.closeHit.contains(e.x, e.y)) {
                // Closed takes effect at once, so the advert is gone from this frame's drawing;
                // the event itself joins the batch below.
                ad->state_ = LocalInterstitial::State::Closed;
                core.pending.push_back({ad->shared_from_this(), Event::Closed, {}});
            } else if (core.armed == Armed::Card && layout.card.contains(e.x, e.y) &&
                       core.beforeLeaving) {
                // The advert leaves the game only if the one who decides lets it.
                std::weak_ptr<Core> weakCore = core_;
                // The hook gets a function to call if leaving is allowed, now or later. Called at
                // once, the event goes out in this frame's batch; called later, in a following
                // one. The weak link makes a call after the layer has gone do nothing, and without
                // a hook a tap on the card is ignored.
                core.beforeLeaving([weakCore, ad = ad->shared_from_this()] {
                    if (auto c = weakCore.lock())
                        c->pending.push_back({ad, Event::LeftApplication, {}});
                });
            }
            core.armed = Armed::None;
        }
    }
    events = std::move(forGame);

    // Banners have no events the game hears; they just appear once loaded.
    for (auto& b : core.banners) {
        // The tiny allowance keeps floating-point rounding from pushing a load that is due now
        // into the next frame. A banner that fails here stays failed until it is asked to load
        // again.
        if (b->state_ != LocalBanner::State::Loading || b->dueAt_ > now + 1e-9) continue;
        b->state_ =
            core.reachability.online() ? LocalBanner::State::Loaded : LocalBanner::State::Failed;
    }

    // Shared by both callbacks posted below, which run after this method's own variables may have
    // gone. Loads come first, then the waiting events in the order they were queued.
    auto batch = std::make_shared<std::vector<Core::Pending>>();
    for (auto& ad : core.interstitials)
        if (ad->state_ == LocalInterstitial::State::Loading && ad->dueAt_ <= now + 1e-9)
            batch->push_back({ad, Event::Loaded, {}});
    for (auto& p : core.pending) batch->push_back(std::move(p));
    core.pending.clear();
    // A quiet frame posts nothing to the SDK thread.
    if (batch->empty()) return;

    // The SDK's own thread decides what the network said and tells the subscribers; the trace
    // then says what was raised and who heard it.
    core.thread.post([&core, batch] { raiseEvents(core, *batch); },
                     [&core, batch] { traceEvents(core, *batch); });
}

void LocalMobileAds::draw(DrawList& list) const {
    const Core& core = *core_;
    const float width = list.canvasWidth, height = list.canvasHeight;
    auto rect = [&](Box b, Color c) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Rect;
        cmd.centerX = b.cx, cmd.centerY = b.cy, cmd.width = b.w, cmd.height = b.h;
        cmd.color = c;
        list.commands.push_back(std::move(cmd));
    };
    auto picture = [&](Box b, const char* file) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Image;
        cmd.centerX = b.cx, cmd.centerY = b.cy, cmd.width = b.w, cmd.height = b.h;
        cmd.picture = file;
        list.commands.push_back(std::move(cmd));
    };
    auto words = [&](Box b, const std::string& text, float size, Color c) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Text;
        cmd.centerX = b.cx, cmd.centerY = b.cy, cmd.width = b.w, cmd.height = b.h;
        cmd.text = text;
        cmd.fontSize = size;
        cmd.color = c;
        list.commands.push_back(std::move(cmd));
    };
    const Color white{1, 1, 1, 1};
    // Every advert wears the same marks, which nothing of the game's own ever does: a white and
    // slate frame all round, and the label "Ad" as the networks give it, dark on a gold tab in
    // its top left corner. Its pictures are flat, without the game's outlines, in colours of
    // their own, with no fruit and nothing like the game's buttons.
    auto adFrame = [&](Box b, float thick) {
        const Color outer{1, 1, 1, 1}, inner{0.2f, 0.27f, 0.35f, 1};
        for (const auto& [t, c] : {std::pair{thick, outer}, std::pair{thick * 0.45f, inner}}) {
            const float x0 = b.cx - b.w / 2, y0 = b.cy - b.h / 2;
            rect({b.cx, y0 + t / 2, b.w, t}, c);
            rect({b.cx, y0 + b.h - t / 2, b.w, t}, c);
            rect({x0 + t / 2, b.cy, t, b.h}, c);
            rect({x0 + b.w - t / 2, b.cy, t, b.h}, c);
        }
    };
    auto adTab = [&](float x0, float y0, float h, bool test) {
        const std::string label = test ? tr("Test Ad") : tr("Ad");
        // Wide enough for the label in any language: about half an em a letter, a whole one
        // for Chinese, Japanese and Korean (the test of every catalogue's texts checks it).
        float ems = 0;
        for (std::size_t i = 0; i < label.size(); ++i) {
            const auto byte = static_cast<unsigned char>(label[i]);
            if ((byte & 0xC0) == 0x80) continue;
            ems += byte >= 0xE3 && byte <= 0xED ? 1.0f : 0.55f;
        }
        const float w = std::max(h * (test ? 3.2f : 1.6f), h * 0.62f * ems + h * 0.6f);
        rect({x0 + w / 2, y0 + h / 2, w, h}, {0.96f, 0.77f, 0.26f, 1});
        words({x0 + w / 2, y0 + h / 2, w, h}, label, h * 0.62f, {0.11f, 0.14f, 0.16f, 1});
    };

    // One advert at a time: a banner waits under the full-screen one, unseen. The house banner
    // is as wide as its picture, in the middle, away from the corners where the game keeps its
    // grown-ups' buttons; where the screen has a bar above (or below) the game at least as tall,
    // it goes there, outside the game.
    const LocalInterstitial* ad = showing(core);
    const float strip = smartBannerHeight(height);
    for (const auto& b : core.banners) {
        if (ad || b->state_ != LocalBanner::State::Loaded) continue;
        const bool top = b->position_ == AdPosition::Top;
        const bool inBar = (top ? list.bars.top : list.bars.bottom) >= strip - 0.5f;
        const float cy = top ? (inBar ? -strip / 2 : strip / 2)
                             : (inBar ? height + strip / 2 : height - strip / 2);
        const std::size_t first = list.commands.size();
        const float w = strip * 728 / 90, left = width / 2 - w / 2;
        picture({width / 2, cy, w, strip}, "pictures/ad_banner_house.svg");
        // The label is a small badge in the top left corner, as the networks draw it; the
        // words run under and beside it, clear of the icon at the right (from 530 of 728).
        const float badge = strip * 0.36f;
        words({(left + strip * 0.15f + left + w * 0.71f) / 2, cy + strip * 0.16f,
               w * 0.71f - strip * 0.15f, strip * 0.56f},
              tr("Fruity fun every day!"), strip * 0.3f, {0.06f, 0.19f, 0.34f, 1});
        adFrame({width / 2, cy, w, strip}, strip * 0.1f);
        adTab(left + strip * 0.1f, cy - strip / 2 + strip * 0.1f, badge, isTestUnit(b->unit_));
        if (inBar)
            for (std::size_t i = first; i < list.commands.size(); ++i) list.commands[i].band = true;
    }

    if (!ad) return;
    const InterstitialLayout layout(width, height);
    rect({width / 2, height / 2, width, height}, {0.07f, 0.08f, 0.1f, 0.96f});
    picture(layout.card, "pictures/ad_interstitial_house.svg");
    const Box& c = layout.card;
    const float k = c.w / 1000;  // the picture's own units
    auto inCard = [&](float x, float y, float w, float h) {
        return Box{c.cx - c.w / 2 + x * k, c.cy - c.h / 2 + y * k, w * k, h * k};
    };
    words(inCard(500, 74, 560, 80), tr("Fresh Fruit Fun!"), 54 * k, white);
    adFrame({width / 2, height / 2, width, height}, 16);
    adTab(16, 16, 60, isTestUnit(ad->unit_));
    picture(layout.close, kClosePicture);
}

std::vector<PictureUse> LocalMobileAds::pictures() const {
    const float width = core_->settings.canvasWidth, height = core_->settings.canvasHeight;
    const float strip = smartBannerHeight(height);
    const InterstitialLayout layout(width, height);
    return {{"pictures/ad_banner_house.svg", strip * 728 / 90, strip},
            {"pictures/ad_interstitial_house.svg", layout.card.w, layout.card.h},
            {kClosePicture, layout.close.w, layout.close.h}};
}

bool LocalMobileAds::interstitialShowing() const {
    return showing(*core_) != nullptr;
}

// Uses the layout that beforeFrame tests taps against, so a press and release here close the
// advert.
Vec2 LocalMobileAds::closeButtonCentre() const {
    const InterstitialLayout layout(core_->settings.canvasWidth, core_->settings.canvasHeight);
    return {layout.close.cx, layout.close.cy};
}

ScreenBox LocalMobileAds::closeButtonBox() const {
    const InterstitialLayout layout(core_->settings.canvasWidth, core_->settings.canvasHeight);
    return {{layout.close.cx, layout.close.cy}, {layout.close.w, layout.close.h}};
}

// Counts loaded banners, including those that draw leaves out while an interstitial covers the
// screen.
std::size_t LocalMobileAds::bannersShowing() const {
    return static_cast<std::size_t>(
        std::count_if(core_->banners.begin(), core_->banners.end(),
                      [](const auto& b) { return b->state_ == LocalBanner::State::Loaded; }));
}

void LocalMobileAds::setBeforeLeaving(LeaveFn hook) {
    core_->beforeLeaving = std::move(hook);
}

std::thread::id LocalMobileAds::sdkThread() const {
    return core_->thread.id();
}

}  // namespace engine
