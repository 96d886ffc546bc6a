#include "games/Dragdrop.h"

#include "engine/Ui.h"
#include "frame/Motion.h"
#include "games/GamePuzzleDragdropController.h"
#include "games/PuzzleVoice.h"
#include "games/levelnya.h"

namespace qa {

void readType(Fields& f, namanama& type) { f.choice("type", type, {{"benar", namanama::benar}, {"salah", namanama::salah}}); }

void Dragdrop::fields(Fields& f)
{
    readType(f, type);
    f("audioName", audioName);
}

void Dragdrop::blockRays(bool on)
{
    Object& self = gameObject();
    if (!self.canvasGroup) self.canvasGroup.emplace();
    self.canvasGroup->blocksRaycasts = on;
}

void Dragdrop::onBeginDrag()
{
    Object& self = gameObject();
    refused = false;
    objectTransform = self.parent();
    self.setParentKeepingWorldPosition(objectTransform ? objectTransform->parent() : nullptr);
    blockRays(false);  // so the drop finds the target under the piece
}

void Dragdrop::onDrag()
{
    // The piece's centre follows the finger, at the depth of the interface.
    Vec3 at = engine().camera().screenToWorld(engine().input().pointer);
    gameObject().setWorldPosition({at.x, at.y, 0});
}

void Dragdrop::onEndDrag()
{
    Object& self = gameObject();
    const Vec3 droppedAt = self.worldPosition();
    if (objectTransform && !objectTransform->destroyed) {
        self.setParentKeepingWorldPosition(objectTransform);
        // Where the new parent's layout puts the piece: it flies there from where it was let go.
        if (objectTransform->grid) ui::layoutGrid(*objectTransform);
    }
    blockRays(true);
    startCoroutine(flyHome(droppedAt - self.worldPosition(), refused));
}

// Back to its place, or into the box that took it; a piece the box refused shakes when it lands.
Sequence Dragdrop::flyHome(Vec3 offset, bool wrong)
{
    Engine& e = engine();
    Object* self = &gameObject();
    constexpr float kFlight = 0.3f;
    startCoroutine(FlyBack(e, self, {offset.x, offset.y, 0}, kFlight));
    if (!wrong) co_return;
    co_await seconds(kFlight);
    startCoroutine(Shake(e, self, 0.25f, 0.5f, 2.5f));  // as a missed pair of cards shakes
}

void droplocation::fields(Fields& f)
{
    readType(f, type);
    f("g1", g1);
    f("level", level);
    f("levelLabel", levelLabel);
}

void droplocation::onDrop(Object& dragged)
{
    auto* piece = dragged.script<Dragdrop>();
    if (!piece) return;
    auto* voice = PuzzleVoice::on(engine());
    if (piece->type != type) {
        piece->refused = true;
        if (voice) voice->dropped(*piece, false);
        return;
    }
    // A piece that already sat here was only moved about inside the box: it is no new match.
    const bool fresh = piece->objectTransform != &gameObject();
    piece->objectTransform = &gameObject();
    if (g1) g1->setActive(true);
    if (!fresh) return;
    if (voice) voice->dropped(*piece, true);
    ++level;
    if (levelLabel)
        if (auto* label = levelLabel->script<levelnya>()) ++label->level;
    if (piece->type == namanama::benar)
        if (auto* game = GamePuzzleDragdropController::on(engine())) game->countMatch();
}

void droplocation::checkContent(ContentCheck& check) const
{
    if (!gameObject().collider) check.fail("its object needs a collider to take drops");
    if (levelLabel && !levelLabel->script<levelnya>()) check.fail("levelLabel '" + levelLabel.name + "' has no levelnya");
}

}  // namespace qa
