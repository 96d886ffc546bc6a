/*
 * Runs a find-the-pairs card game. The card count is settled and the grid shaped in awake; start
 * then gathers the cards, hooks up their clicks, deals each picture twice and shuffles. A click
 * turns a card through mPlayerGuess, and the second one starts mCheckPuzzleAnswer, which removes
 * the pair or turns it back and deals again when the board is finished. Card objects and dealt
 * pictures share one index, and the two guess flags hold off further clicks while a pair is being
 * checked.
 */
#include "games/GamePuzzleMemoryController.h"

#include "engine/ObjectNames.h"
#include "engine/SpriteInk.h"
#include "frame/Animate.h"
#include "frame/Motion.h"

#include <algorithm>
#include <cmath>

namespace qa {

void GamePuzzleMemoryController::fields(Fields& f)
{
    f("tfPuzzleField", tfPuzzleField);
    f("btnPuzzle", btnPuzzle);
    f("spriteDefaultPuzzleImage", spriteDefaultPuzzleImage);
    f("textCorrectScore", textCorrectScore);
    f("textWrongScore", textWrongScore);
    f("soundFxBenar", soundFxBenar);
    f("soundFxSalah", soundFxSalah);
    f("boards", boards);
}

void GamePuzzleMemoryController::awake()
{
    spritePuzzles = picturesIn(*engine().platform().assets, "hijaiyah");
    // The menu always chooses a board first; opened without it (--scene), the smallest.
    if (puzzleSize <= 0)
        for (const Board& b : boards)
            if (b.cards > 0 && (puzzleSize <= 0 || b.cards < puzzleSize)) puzzleSize = b.cards;
    // A card count from a damaged menu could ask for millions of cards: the board never holds
    // more than the pictures can pair (the deal may start at picture 9).
    const int most = std::max(0, 2 * (int(spritePuzzles.size()) - 9));
    // With 24 pictures the limit is 2 * (24 - 9) = 30 cards; with nine or fewer it is 0 and the
    // board stays empty.
    if (puzzleSize > most) {
        engine().log("puzzle memory: " + std::to_string(puzzleSize) + " cards asked, " + std::to_string(most) + " dealt");
        puzzleSize = most;
    }
    // Must follow the limit above, as it makes one card for each count in puzzleSize.
    mAddButton();
}

void GamePuzzleMemoryController::start()
{
    // Both lists get their size first: mGetButtons and mAddGamePuzzle take the number of cards
    // from them.
    listButton.assign(std::size_t(std::max(0, puzzleSize)), nullptr);
    listSpritePuzzle.assign(listButton.size(), {});
    mGetButtons();
    // Done once here and not in mRestartGame: the cards keep their handlers, and a second one
    // would make a single click count as both guesses.
    mListener();
    mAddGamePuzzle();
    intTotalGuessAvailable = int(listSpritePuzzle.size()) / 2;
    mRandomize(listSpritePuzzle);
}

void GamePuzzleMemoryController::update() { countdown.step(engine(), textWrongScore, intScoreCorrect); }

void GamePuzzleMemoryController::mAddButton()
{
    const int n = puzzleSize;
    addNumberedCopies(engine(), btnPuzzle, tfPuzzleField, n);
    GridLayout& grid = gridOf(gameObject());
    // The board of that many cards; a count the menu does not offer takes the shape of the
    // smallest board that holds it, or of the largest.
    const Board* shape = nullptr;
    // With boards of 12, 20 and 30 cards, a count of 16 takes the shape of the 20-card board, and
    // a count of 36 falls through to the 30-card one.
    for (const Board& b : boards)
        if (b.cards >= n && (!shape || b.cards < shape->cards)) shape = &b;
    if (!shape)
        for (const Board& b : boards)
            if (!shape || b.cards > shape->cards) shape = &b;
    if (shape) {
        grid.cellSize = {shape->cell, shape->cell};
        grid.constraintCount = shape->rows;
    }
    // Without any board the grid keeps the row count it already had, and that is what is stored.
    row = grid.constraintCount;
}

void GamePuzzleMemoryController::mGetButtons()
{
    // The old list's size says how many cards to gather, so the list must already be sized.
    // Restarting a board comes through here too, which turns every card face down.
    listButton = gatherPuzzleButtons(engine(), int(listButton.size()));
    for (std::size_t i = 0; i < listButton.size(); ++i) setImage(int(i), spriteDefaultPuzzleImage);
}

void GamePuzzleMemoryController::mListener()
{
    for (Object* card : listButton)
        if (card && card->button) card->button->onClick.push_back([this] { mPlayerGuess(); });
}

void GamePuzzleMemoryController::mAddGamePuzzle()
{
    const int n = int(listSpritePuzzle.size());
    const int half = int(listButton.size()) / 2;
    // The upper bound is excluded, so the first picture is 0 to 9.
    const int start = engine().randomRange(0, 10);
    engine().log(std::to_string(start));
    int k = start;
    for (int j = 0; j < n; ++j) {
        // Halfway through, the same run of pictures starts over, which gives each one its partner.
        // With 12 cards and start 4, cards 0 to 5 get pictures 4 to 9 and cards 6 to 11 get them
        // again. The test for 0 keeps a one-card board from dividing by zero.
        if (half == 0 || j % half == 0) k = start;
        if (k >= int(spritePuzzles.size())) {
            engine().log("hijaiyah: no picture " + std::to_string(k));
            return;
        }
        listSpritePuzzle[std::size_t(j)] = spritePuzzles[std::size_t(k)];
        engine().log(spritePuzzles[std::size_t(k)].name());
        ++k;
    }
}

void GamePuzzleMemoryController::mRandomize(std::vector<Sprite>& list)
{
    const int n = int(list.size());
    // Each position swaps with one from itself to the last, so a position already filled is not
    // touched again. The upper bound n is excluded, which keeps the index inside the list.
    for (int i = 0; i < n; ++i) std::swap(list[std::size_t(i)], list[std::size_t(engine().randomRange(i, n))]);
}

void GamePuzzleMemoryController::mPlayerGuess()
{
    if (!boolFirstGuess) {
        if (turn(intIndexFirstPuzzle, strPuzzleFirstName)) boolFirstGuess = true;
    } else if (!boolSecondGuess) {
        // A click that turned no card leaves the second guess open. Once both flags are set
        // neither branch runs, so clicks do nothing until the check clears them.
        if (!turn(intIndexSecondPuzzle, strPuzzleSecondName)) return;
        boolSecondGuess = true;
        startCoroutine(mCheckPuzzleAnswer());
    }
}

// Shows the face of the clicked card and remembers which card and picture it is.
bool GamePuzzleMemoryController::turn(int& index, std::string& name)
{
    Object* clicked = engine().selectedObject();
    int card = clicked ? cardNumber(clicked->name, int(listSpritePuzzle.size())) : -1;
    // Nothing has been changed yet, so a click that is not on a card leaves the try as it was.
    if (card < 0) return false;
    index = card;
    name = listSpritePuzzle[std::size_t(card)].name();
    // The image shown so far is read before setImage replaces it, because the flip needs both
    // sides.
    const std::string back = clicked->sprite ? clicked->sprite->sprite : std::string();
    setImage(card, listSpritePuzzle[std::size_t(card)]);
    startCoroutine(Flip(engine(), listButton[std::size_t(card)], back));
    return true;
}

void GamePuzzleMemoryController::setImage(int index, const Sprite& sprite)
{
    // An index outside the board or an empty slot is passed over, so callers need not test for
    // them.
    Object* card = index >= 0 && index < int(listButton.size()) ? listButton[std::size_t(index)] : nullptr;
    if (card && card->sprite) card->sprite->sprite = sprite.path;
}

Sequence GamePuzzleMemoryController::mCheckPuzzleAnswer()
{
    // Leaves the second face in view for a moment before the answer is shown.
    co_await seconds(0.5);
    // The indexes must differ, or clicking one card twice would count as finding a pair.
    const bool match = intIndexFirstPuzzle != intIndexSecondPuzzle && strPuzzleFirstName == strPuzzleSecondName;
    if (match) engine().log(strPuzzleFirstName + " " + strPuzzleSecondName);
    const std::vector<Object*> pair = turnedCards();
    // A found pair grows and pops away by the time it vanishes, with the chime and a sparkle; a
    // missed one shakes, both faces still showing, until it is set face down.
    for (Object* card : pair)
        startCoroutine(match ? Pop(engine(), card, 0.5f) : Shake(engine(), card, kShakeAmplitude, kShakeTime, 2.5f));
    // As long as the pop lasts, so a found card is hidden only when its animation has run.
    co_await seconds(0.5);
    if (match) {
        for (Object* card : pair) startCoroutine(Sparkle(engine(), engine().findIncludingInactive(names::sparkle), card->worldPosition()));
        setClip(gameObject(), soundFxBenar);
        engine().play(gameObject());
        // The cards are hidden and made unclickable but not destroyed, since mRestartGame brings
        // the same objects back for the next deal.
        for (int i : {intIndexFirstPuzzle, intIndexSecondPuzzle}) {
            Object* card = listButton[std::size_t(i)];
            if (!card) continue;
            if (card->button) card->button->interactable = false;
            if (card->sprite) card->sprite->enabled = false;
        }
        ++intScoreCorrect;
        showText(textCorrectScore, std::to_string(intScoreCorrect));
        // The score runs on from board to board, so a multiple of the pair count marks a finished
        // one: with 12 cards that is at 6, 12, 18 and so on. The test for 0 guards the remainder.
        if (intTotalGuessAvailable > 0 && intScoreCorrect % intTotalGuessAvailable == 0) {
            co_await seconds(0.5);
            mRestartGame();
            co_await seconds(0.5);
        } else {
            co_await seconds(0.5);
        }
    } else {
        setClip(gameObject(), soundFxSalah);
        engine().play(gameObject());
        // Started before the two setImage calls below, while each card still holds the face it
        // turns back from. The sprite needs no test, as turnedCards returns only cards that have
        // one.
        for (Object* card : pair) startCoroutine(Flip(engine(), card, card->sprite->sprite));  // turns back from its face
        setImage(intIndexFirstPuzzle, spriteDefaultPuzzleImage);
        setImage(intIndexSecondPuzzle, spriteDefaultPuzzleImage);
        co_await seconds(0.5);
    }
    // Cleared only after the last wait, so no card can be turned while a pair is still moving. A
    // missed pair holds the board for about 1.5 seconds after the second click.
    boolSecondGuess = false;
    boolFirstGuess = false;
}

// The two cards of this try, once each (a card clicked twice is one).
std::vector<Object*> GamePuzzleMemoryController::turnedCards() const
{
    // Listing a card once matters to the callers, which start one animation per entry: a double
    // entry would run two shakes or flips on the same object.
    std::vector<Object*> cards;
    for (int i : {intIndexFirstPuzzle, intIndexSecondPuzzle}) {
        Object* card = i >= 0 && i < int(listButton.size()) ? listButton[std::size_t(i)] : nullptr;
        if (card && card->sprite && std::find(cards.begin(), cards.end(), card) == cards.end()) cards.push_back(card);
    }
    return cards;
}

// The guess flags stay set until the pair check that called this ends, half a second later: a
// card turned in that time would be left face up outside any try when the check clears them.
void GamePuzzleMemoryController::mRestartGame()
{
    for (Object* card : listButton) {
        if (!card) continue;
        if (card->button) card->button->interactable = true;
        if (card->sprite) card->sprite->enabled = true;
    }
    // Cards go face down before the new deal; the pictures dealt next stay hidden until a card is
    // turned.
    mGetButtons();
    mAddGamePuzzle();
    intTotalGuessAvailable = int(listSpritePuzzle.size()) / 2;
    mRandomize(listSpritePuzzle);
}

// Every card of the board is wholly on screen at every window shape, as the grid lays it out.
void GamePuzzleMemoryController::checkBoardInView(ContentCheck& check, const Board& board) const
{
    // Works on a copy, so trying out each board's shape leaves the screen's own grid as it is.
    GridLayout grid = *gameObject().grid;
    grid.cellSize = {board.cell, board.cell};
    grid.constraintCount = board.rows;
    const ui::GridCells cells = ui::gridCells(grid, board.cards);
    const Vec3 at = gameObject().worldPosition(), scale = gameObject().worldScale();
    const Vec3 cardScale = btnPuzzle ? btnPuzzle->localScale : Vec3{1, 1, 1};
    // Half a card's size in world units: a 100-pixel cell under a total scale of 0.01 gives 0.5.
    // The absolute value keeps a mirrored, negative scale from turning the edges round.
    const float hw = cells.cell.x * std::fabs(cardScale.x * scale.x) / 2, hh = cells.cell.y * std::fabs(cardScale.y * scale.y) / 2;
    for (Size shape : kWindowShapes) {
        Camera camera = check.scene.camera;
        camera.screen = shape;
        // The two opposite corners of the view bound what this window shape shows at the depth of
        // the interface.
        const Vec3 low = camera.viewportToWorld({0, 0, 0}), high = camera.viewportToWorld({1, 1, 0});
        int off = 0;
        for (Vec2 c : cells.centres) {
            const float x = at.x + c.x * scale.x, y = at.y + c.y * scale.y;
            // A card counts as off screen as soon as one of its edges passes the view, even if
            // most of it still shows.
            if (x - hw < low.x || x + hw > high.x || y - hh < low.y || y + hh > high.y) ++off;
        }
        if (off > 0) {
            check.fail("the " + std::to_string(board.cards) + "-card board (" + std::to_string(board.rows) + " rows of " +
                       std::to_string(int(board.cell)) + "-pixel cells) has " + std::to_string(off) + " of its cards off screen at " +
                       std::to_string(shape.w) + "x" + std::to_string(shape.h));
            return;  // one shape says it
        }
    }
}

void GamePuzzleMemoryController::checkContent(ContentCheck& check) const
{
    // The deal reads pictures start ... start + N/2 - 1 with start up to 9, for the largest board.
    int largest = 0;
    for (const Board& b : boards) {
        largest = std::max(largest, b.cards);
        if (b.cards <= 0 || b.cards % 2 != 0 || b.rows <= 0 || b.cell <= 0)
            check.fail("board of " + std::to_string(b.cards) + " cards: needs an even count, rows and a cell size");
    }
    if (boards.empty()) check.fail("lists no boards");
    // This test comes first because checkBoardInView reads the grid without checking for it.
    if (!gameObject().grid) check.fail("needs the grid its cards are laid out by");
    else
        for (const Board& b : boards)
            if (b.cards > 0 && b.rows > 0 && b.cell > 0) checkBoardInView(check, b);
    const std::size_t pictures = picturesIn(check.assets, "hijaiyah").size();
    for (const Sprite& face : picturesIn(check.assets, "hijaiyah")) checkCardFace(check, face.path);
    // The same sum as the limit in awake, seen from the other side: 30 cards need 9 + 15 = 24
    // pictures, as a deal starting at picture 9 reads up to picture 23.
    if (pictures < std::size_t(9 + largest / 2))
        check.fail("the folder \"hijaiyah\" holds " + std::to_string(pictures) + " pictures; a " + std::to_string(largest)
                   + "-card board needs " + std::to_string(9 + largest / 2));
    if (!btnPuzzle) check.fail("has no card template (btnPuzzle)");
    else if (btnPuzzle->tag != kPuzzleButtonTag || !btnPuzzle->button || !btnPuzzle->sprite || !btnPuzzle->collider)
        check.fail("card template '" + btnPuzzle.name + "' needs the tag \"puzzlebutton\", a button, an image and a collider");
    // Cards are added under tfPuzzleField while mAddButton shapes the grid of this object, so the
    // two must be one for the layout to reach the cards.
    if (tfPuzzleField.object != &gameObject()) check.fail("tfPuzzleField must be the object that carries the script and its grid");
    for (const ObjectRef* label : {&textCorrectScore, &textWrongScore})
        if (!*label || !(*label)->text) check.fail("label '" + label->name + "' needs a text");
}

void GamePuzzleMemoryController::checkCardFace(ContentCheck& check, const std::string& picture)
{
    for (const std::string& image : {picture, doubleSizeName(picture)}) {
        // The double-size image is optional and skipped when absent; the plain one is always
        // measured, so its absence is reported as unreadable.
        if (image != picture && !check.assets.exists(image)) continue;
        auto d = measureFaceDrawing(check.assets, image);
        if (!d) {
            check.fail("card picture '" + image + "' cannot be read");
            continue;
        }
        const CardFace& f = d->face;
        const CardFace& l = d->drawn;
        const float fw = float(f.right - f.left), fh = float(f.bottom - f.top);
        // Distance between the middle of the drawing and the middle of the face, as a share of the
        // face: on a face from 0 to 200, a letter from 60 to 160 has its middle at 110, which is
        // 0.05 off and over the 0.03 allowed.
        const float offX = std::fabs((l.left + l.right) / 2.0f - (f.left + f.right) / 2.0f) / fw;
        const float offY = std::fabs((l.top + l.bottom) / 2.0f - (f.top + f.bottom) / 2.0f) / fh;
        // The narrowest gap between the letter and an edge of the face, again as a share: a
        // 200-pixel side needs at least 8 pixels to reach 0.04.
        const float margin = std::min({float(l.left - f.left) / fw, float(f.right - l.right) / fw,
                                       float(l.top - f.top) / fh, float(f.bottom - l.bottom) / fh});
        // Only the first failing test is reported. The position comes last because it means little
        // when the face is blank or the drawing is not the letter alone.
        if (d->blank) check.fail("card picture '" + image + "' shows nothing on its face");
        else if (d->lighter) check.fail("card picture '" + image + "' has a band or plate on its face, not its letter alone");
        else if (offX > 0.03f || offY > 0.03f || margin < 0.04f)
            check.fail("card picture '" + image + "': its letter is not in the middle of its face (off by " +
                       std::to_string(int(std::lround(100 * std::max(offX, offY)))) + "% of it)");
    }
}

}  // namespace qa
