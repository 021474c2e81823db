#pragma once
// The juice scene's controller: the plate of cut fruit arrives, a blender is chosen, fruit,
// sugar, ice and milk go into its jug, the blender runs, a glass is chosen and filled, and the
// next button leads on to the topping scene. Drop targets, draggable items and the sugar and
// ice clips call back into it by operation name.
#include <memory>
#include <string_view>

#include "game/state/kept_controllers.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace game {

class Juicemaking : public engine::Component, public InterstitialListener {
    JM_COMPONENT(Juicemaking)
  public:
    // The live juice-scene controller, for the ad manager's call back into the scene. A later
    // juice scene takes it over once the earlier controller has gone with its scene; read it
    // with `live(world)`, which is null when no juice scene is running.
    static Juicemaking* live(const engine::World& world);

    // Object references set in the scene content; the controller never assigns them.
    engine::ObjectRef adspanel;
    engine::ObjectRef blander1, blander2, blander3;
    engine::ObjectRef platestawberry, platecherry, platebanana, platemango, plategrapes,
        platemulberry;
    engine::ObjectRef sugar, milk, gridsugar, gridmilk, gridice, Animice;
    engine::ObjectRef glass1, glass2, glass3, glass4;
    engine::ObjectRef jugblander1stawberry, jugblander1cherry, jugblander1banana, jugblander1mango,
        jugblander1grapes, jugblander1mulbery;
    engine::ObjectRef jugblander2stawberry, jugblander2cherry, jugblander2banana, jugblander2mango,
        jugblander2grapes, jugblander2mulbery;
    engine::ObjectRef jugblander3stawberry, jugblander3cherry, jugblander3banana, jugblander3mango,
        jugblander3grapes, jugblander3mulbery;
    int countArrivalbtn = 0;

    void reflect(engine::Reflector& r) override;
    void Awake() override;  // registration
    void Start() override;  // set-up when the scene starts

    // The chosen blender: the first of the three that is shown (1, 2 or 3), or 0 for none.
    int chosenBlender() const;
    engine::ObjectRef* blender(int number);
    // The juice in the pouring jug for a blender (1..3) and a fruit, or null for other values.
    engine::ObjectRef* jugJuice(int blender, std::string_view fruit);

    // Set-up and blender choice.
    void HandleOFFAdsPanel();
    // The ad manager's call back, once its interstitial is over.
    bool listening() const override { return !destroyed(); }
    void interstitialDone() override { HandleOFFAdsPanel(); }
    void HandleBlander(engine::GameObject& btn);
    // Ingredients.
    void HandleItemGrid();
    void HandleSugar();
    void HandleIce();
    void HandleIce1();
    void HandleMilk();
    // Blending.
    void StartBlander();
    void OffBlander();
    // Glass choice and filling.
    void HandleGlassBtn(engine::GameObject& glass);
    void HandleJugBtn();
    void Filling1();
    void Filling2();
    void ArrivalNextBtn();
    void NextScene();

  private:
    void HandlePlateitem();
    void HandleShowAdsPanel();
    void PlateArrival();
    void HandleBlanderGrid();
    void BlanderGridOut();
    void HandleItems();
    void jugmilk();
    void HandMilkParticles();
    void Juice();
    void Jugitems();
    void Juiceshaking1();
    void Juiceshaking2();
    void GlassArrival();
    void GlassUnlock();
    void GlassGridGone();
    void HandleNextBtn();

    // "remove N": a name that finds nothing is already gone, and the step goes on.
    void removeNamed(std::string_view name) const;
    void setImage(std::string_view name, bool on) const;
    void shake(bool firstPicture);
};

}  // namespace game
