#pragma once
// The browser backend: frames drawn on the page's canvas, the first pointer from Pointer Events,
// sound through Web Audio. It owns one of each and the runner sees only the Backend seam.
#include <memory>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/device/asset_paths.h"

namespace engine {

class WebBackend : public Backend {
  public:
    WebBackend(AssetPaths assets, bool mute);
    ~WebBackend() override;

    bool pollEvents(std::vector<PointerEvent>& out) override;
    void takeKeys(std::vector<KeyEvent>& out) override;
    void present(const DrawList& frame) override;
    bool showsLastFrame() const override;
    BarSizes bars() const override;
    AudioDevice& audio() override;
    void sceneChanged() override;
    void expectPictures(const std::vector<PictureUse>& pictures) override;
    void readAhead(const std::vector<std::string>& pictures) override;
    void readInPauses(const std::vector<std::string>& pictures) override;
    void expectTexts(const std::vector<DrawCommand>& texts) override;

    struct Parts;

  private:
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
