/*
 * Turns a touch of the knife into a cut, usually played by two clips. OnTriggerEnter() hides the
 * knife and starts a cut picture; the method for that picture's end starts the falling piece's
 * clip and removes the picture; the piece's clip then ends in HandleAnimation, which gives the
 * knife back. Touching stawbery1, for example, runs knifestawbery1, then CompleteKnife1(), then
 * CompleteStawberry1(), which arms stawbery2. The knife's image and collider stay off in between,
 * so one cut has to finish before the next can start.
 */
#include "game/scenes/cutting/knife_collider.h"

#include <string_view>

#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace game {

namespace {
struct Cut {
    std::string_view piece;
    const char* picture;
};
// The picture is not always named after the piece: touching stawbery2 plays knifestawbery3, and
// Cherry5 plays knifecherry2. Pieces that no cut starts from, such as Cherry1 and Cherry3, have no
// row.
constexpr Cut kCuts[] = {
    {"stawbery1", "knifestawbery1"}, {"stawbery2", "knifestawbery3"},
    {"Cherry7", "knifecherry7"},     {"Cherry6", "knifecherry6"},
    {"Cherry5", "knifecherry2"},     {"Cherry2", "knifecherry1"},
    {"Banana4", "knifebanana4"},     {"Banana1", "knifebanana1"},
    {"Banana2", "knifebanana2"},     {"kmango1", "knifemango"},
    {"Grape", "knifegrapes"},        {"mulberryleaf", "knifemulberry"},
    {"mulberry1", "knifemulberry1"}, {"mulberry2", "knifemulberry2"},
};
}  // namespace

const char* cutPictureFor(std::string_view piece) {
    for (const Cut& cut : kCuts)
        if (cut.piece == piece) return cut.picture;
    return nullptr;
}

void knifeCollider::reflect(engine::Reflector& r) {
    r.field("knife", knife);
    r.op("CompleteKnife1", this, &knifeCollider::CompleteKnife1);
    r.op("CompleteKnife2", this, &knifeCollider::CompleteKnife2);
    r.op("CompleteKnife7", this, &knifeCollider::CompleteKnife7);
    r.op("CompleteKnife6", this, &knifeCollider::CompleteKnife6);
    r.op("CompleteKnifecherry2", this, &knifeCollider::CompleteKnifecherry2);
    r.op("CompleteKnifecherry1", this, &knifeCollider::CompleteKnifecherry1);
    r.op("CompleteKnifebanana4", this, &knifeCollider::CompleteKnifebanana4);
    r.op("CompleteKnifebanana1", this, &knifeCollider::CompleteKnifebanana1);
    r.op("CompleteKnifebanana2", this, &knifeCollider::CompleteKnifebanana2);
    r.op("CompleteKnifegrapes", this, &knifeCollider::CompleteKnifegrapes);
    r.op("CompleteMulberyLeaf", this, &knifeCollider::CompleteMulberyLeaf);
    r.op("CompleteMulberyKnife1", this, &knifeCollider::CompleteMulberyKnife1);
    r.op("CompleteMulberyKnife2", this, &knifeCollider::CompleteMulberyKnife2);
}

// Only the armed piece can be touched: every other piece has its collider off, and while a
// cut runs the knife's own collider is off.
void knifeCollider::OnTriggerEnter(engine::GameObject& other) {
    const char* picture = cutPictureFor(other.name());
    // Contacts with things that are not cut, such as the plate, stop here before the knife is
    // hidden; no clip would follow to bring it back.
    if (!picture) return;
    engine::GameObject& k = knife.get();
    imageOf(k).setEnabled(false);
    colliderOf(k).setEnabled(false);
    engine::GameObject& cut = find(picture);
    imageOf(cut).setEnabled(true);
    animationOf(cut).switchOn();
}

// Starts the piece's own clip and switches its collider off, so that the returning knife cannot
// cut the same piece twice.
void knifeCollider::fallAside(const char* piece) {
    engine::GameObject& p = find(piece);
    animationOf(p).switchOn();
    colliderOf(p).setEnabled(false);
}

void knifeCollider::CompleteKnife1() {
    fallAside("stawbery1");
    remove(find("knifestawbery1"));
}

// The second strawberry cut goes through the middle piece, and the outer one falls.
void knifeCollider::CompleteKnife2() {
    // Touching stawbery2 makes stawbery3 fall. That clip's ending, CompleteStawberry3(), switches
    // off stawbery2's collider and sends the knife away.
    animationOf(find("stawbery3")).switchOn();
    remove(find("knifestawbery3"));
}

void knifeCollider::CompleteKnife7() {
    fallAside("Cherry7");
    remove(find("knifecherry7"));
}

void knifeCollider::CompleteKnife6() {
    fallAside("Cherry6");
    remove(find("knifecherry6"));
}

// Both halves of this cherry fall apart at once.
void knifeCollider::CompleteKnifecherry2() {
    fallAside("Cherry5");
    fallAside("Cherry1");
    remove(find("knifecherry2"));
}

void knifeCollider::CompleteKnifecherry1() {
    // Cherry2 was touched but stays in place while Cherry3 falls; with its collider left on, the
    // returning knife could start this cut again.
    colliderOf(find("Cherry2")).setEnabled(false);
    fallAside("Cherry3");
    remove(find("knifecherry1"));
}

// The whole banana is replaced by its three pieces; nothing falls, so the knife is handed
// back here rather than by a piece's clip.
void knifeCollider::CompleteKnifebanana4() {
    imageOf(find("Banana3")).setEnabled(true);
    imageOf(find("Banana2")).setEnabled(true);
    engine::GameObject& first = find("Banana1");
    imageOf(first).setEnabled(true);
    colliderOf(first).setEnabled(true);
    engine::GameObject& k = knife.get();
    imageOf(k).setEnabled(true);
    colliderOf(k).setEnabled(true);
    remove(find("Banana4"));
    remove(find("knifebanana4"));
}

void knifeCollider::CompleteKnifebanana1() {
    fallAside("Banana1");
    remove(find("knifebanana1"));
}

void knifeCollider::CompleteKnifebanana2() {
    fallAside("Banana3");
    colliderOf(find("Banana2")).setEnabled(false);
    remove(find("knifebanana2"));
}

void knifeCollider::CompleteKnifegrapes() {
    // Grape is the piece touched, yet the leaf is what moves; its ending, CompleteGrapes(), sends
    // the knife away.
    animationOf(find("Grapesleaf")).switchOn();
    remove(find("knifegrapes"));
}

void knifeCollider::CompleteMulberyLeaf() {
    fallAside("mulberryleaf");
    remove(find("knifemulberry"));
}

void knifeCollider::CompleteMulberyKnife1() {
    fallAside("mulberry1");
    remove(find("knifemulberry1"));
}

void knifeCollider::CompleteMulberyKnife2() {
    fallAside("mulberry2");
    // mulberry3 remains after this last cut; its collider comes on once mulberry2 has reached the
    // plate.
    colliderOf(find("mulberry3")).setEnabled(false);
    remove(find("knifemulberry2"));
}

}  // namespace game
