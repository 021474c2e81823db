#pragma once
// The last scene's controller: shows the chosen glass with its juice, lets the child pick a
// topping kind, one biscuit or cream and a straw, each on a panel that slides in and out;
// then drinking by holding the glass, and the replay button that starts a new round.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace engine {
class GameObject;
}

namespace game {

class Topping : public engine::Component {
    JM_COMPONENT(Topping)
  public:
    // Set in the scene content; the controller never assigns them.
    engine::ObjectRef select_topping;
    engine::ObjectRef biscuitgrid;
    engine::ObjectRef creamgrid;
    engine::ObjectRef strawgrid;
    engine::ObjectRef glass1, glass2, glass3, glass4;

    void reflect(engine::Reflector& r) override;
    void Start() override;

    // Topping choice.
    void SelectToppingitem();
    void SelectBiscuitCream(engine::GameObject& btn);
    void SelectBiscuit(engine::GameObject& btn);
    void SelectCream(engine::GameObject& btn);
    // Straw, drinking and replay.
    void SelectStraw(engine::GameObject& btn);
    void Drinking1();
    void ArrivalReplyBtn();
    void Replay();

    // Panels rest here on screen and leave to these places (local x of their dock).
    static constexpr float kPanelIn = -671;
    static constexpr float kKindPanelOut = -1165;
    static constexpr float kGridOut = -1118;
    static constexpr float kReplayUp = 121;
    static constexpr float kSipAlpha = 0.01f;
    static constexpr float kMusicWhileDrinking = 0.3f;
    static constexpr float kMusicAfterDrink = 0.8f;

  private:
    void SelectedGlass();
    void SelectedFruit();
    void BiscuitGridArrival();
    void HandleBiscuitgriditem();
    void CreamGridArrival();
    void HandleCreamgriditem();
    void StrawArrival();
    void StrawUnlock();
    void Strawlock();
    void UnlockForDrink();
    void ShowReply();
    void lockForDrink();
    void HandleReplyBtn();

    // The glass field whose name equals `glass`, or none.
    engine::ObjectRef* glassNamed(const std::string& glass);
    // The biscuit and cream grids work alike: "Biscuit3" shows "biscuit3", and so on.
    void unlockGridButtons(const char* buttonPrefix, const char* prompt);
    void chooseFromGrid(engine::GameObject& btn, const char* buttonPrefix,
                        const char* picturePrefix, const char* prompt, engine::ObjectRef& grid);
    void setButtons(const char* prefix, bool on);
};

// The juice picture in the glass for a fruit identifier, or nullptr for an unknown fruit.
const char* juicePictureFor(const std::string& fruit);

}  // namespace game
