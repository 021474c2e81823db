#pragma once
// The knife and its cut pictures. On the knife item, a contact with the armed piece hides the
// knife and plays the cut picture that shows the knife going through that piece. On each cut
// picture, the clip's end sets the cut piece (or pieces) falling aside and removes the picture.
#include "platform/physics/box_collider.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace game {

class knifeCollider : public engine::Component, public engine::ContactHandler {
    JM_COMPONENT(knifeCollider)
  public:
    // The knife item; needed on the knife itself and on the banana's first cut picture.
    engine::ObjectRef knife;

    void reflect(engine::Reflector& r) override;
    void OnTriggerEnter(engine::GameObject& other) override;

    // Clip endings of the cut pictures.
    void CompleteKnife1();
    void CompleteKnife2();
    void CompleteKnife7();
    void CompleteKnife6();
    void CompleteKnifecherry2();
    void CompleteKnifecherry1();
    void CompleteKnifebanana4();
    void CompleteKnifebanana1();
    void CompleteKnifebanana2();
    void CompleteKnifegrapes();
    void CompleteMulberyLeaf();
    void CompleteMulberyKnife1();
    void CompleteMulberyKnife2();

  private:
    // The piece starts falling aside and can no longer be touched.
    void fallAside(const char* piece);
};

// The cut picture that shows the knife going through a piece, or nullptr for anything the
// knife cannot cut.
const char* cutPictureFor(std::string_view piece);

}  // namespace game
