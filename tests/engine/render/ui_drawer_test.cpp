/*
 * Builds small canvases in a world, paints them offscreen and checks single pixels, the extent of
 * drawn text, log lines or digests. Canvas points count y from the bottom, while surface pixels
 * count it from the top, so on the 720-high frame canvas y 300..400 is rows 320..420. Most tests
 * follow one path: create boxes, paint, then probe a few points placed clear of edges. Tests that
 * loop over cases on one world remove or switch off what a case made, or the next one would see
 * it.
 */
#include "engine/render/ui_drawer.h"

#include <SDL2/SDL_image.h>

#include <functional>
#include <vector>

#include "engine/render/ad_overlay.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "render_fixture.h"

namespace engine::render::testing {
namespace {

// Ink: pixels of a region that differ from its background colour.
struct Ink {
  int count = 0;
  // The limits start reversed so that the first ink pixel replaces all four. With no ink they stay
  // reversed and mean nothing, so check count first; the maxima are inclusive.
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};
// The rectangle is in surface pixels and is not clipped, so it must lie within the surface. The
// tolerance of 40 keeps faint, almost-background pixels at the edges of glyphs from counting as
// ink.
Ink inkIn(SDL_Surface* s, SDL_Rect r, Rgb background) {
  Ink ink;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (!near(pixelOf(s, x, y), background, 40)) {
        ++ink.count;
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y);
        ink.maxY = std::max(ink.maxY, y);
      }
  return ink;
}

TEST_F(RenderTest, ScreenshotShowsImagesAndText) {
  redBackground();
  image(box("Square", {200, 300}, {100, 100}), {0, 0, 1, 1});
  // The rect's top edge is canvas y 600, which is row 120 in the picture, so the text belongs in
  // rows 120..220.
  Label* label = box("Title", {600, 500}, {400, 100}).addComponent<Label>();
  label->text = "Rooster";
  label->fontSize = 60;
  label->color = {1, 1, 1, 1};

  const std::string file = (dir / "shot.png").string();
  ASSERT_TRUE(frame->save(world(), nullptr, file).ok());
  // Read back from disk, so the pixel checks below cover the written file and not just the frame
  // in memory.
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 1280);
  EXPECT_EQ(png->h, 720);
  EXPECT_TRUE(near(pixelOf(png, 50, 50), kRed));
  EXPECT_TRUE(near(pixelOf(png, 1270, 710), kRed));
  // The square spans x 200..300 and, counted from the top, y 320..420.
  EXPECT_TRUE(near(pixelOf(png, 250, 370), kBlue));
  // The probes sit 3 or 4 pixels either side of the square's edges: near enough to catch a shift,
  // far enough to allow for rounding.
  EXPECT_TRUE(near(pixelOf(png, 203, 323), kBlue));
  EXPECT_TRUE(near(pixelOf(png, 196, 370), kRed));
  EXPECT_TRUE(near(pixelOf(png, 250, 424), kRed));
  Ink ink = inkIn(png, {600, 120, 400, 100}, kRed);
  EXPECT_GT(ink.count, 500);
  EXPECT_TRUE(inkIn(png, {0, 0, 1280, 110}, kRed).count == 0) << "text strayed above its rect";
  SDL_FreeSurface(png);
}

TEST_F(RenderTest, AnUnwritableScreenshotNamesTheFile) {
  // The folder is never created, so the file cannot be opened for writing.
  auto s = frame->save(world(), nullptr, (dir / "missing-folder" / "shot.png").string());
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error().find("missing-folder/shot.png"), std::string::npos) << s.error();
}

// A blue 200x200 box over red, spanning x 400..600 and y 200..400 of the
// canvas; each case changes it and probes canvas points.
TEST_F(RenderTest, FillScaleTurnAndOrderDecideWhatCovers) {
  struct Probe {
    Vec2 at;
    Rgb want;
  };
  struct Case {
    const char* name;
    // Runs after the box has its image and before the paint. It gets the test as well, so a case
    // can add children or further canvases.
    std::function<void(RenderTest&, GameObject&, Image&)> change;
    std::vector<Probe> probes;
  };
  // Origin 0 means the left for a bar and the bottom for a pie; a bar's origin 1 is the right.
  auto fill = [](FillMethod m, float amount, int32_t origin = 0, bool clockwise = true) {
    // Captures by value, since fill's parameters are gone by the time the case runs.
    return [=](RenderTest&, GameObject&, Image& i) {
      i.fillMethod = static_cast<int32_t>(m);
      i.setFillAmount(amount);
      i.fillOrigin = origin;
      i.fillClockwise = clockwise;
    };
  };
  const int32_t kRight = static_cast<int32_t>(RadialOrigin::Right), kTop = static_cast<int32_t>(RadialOrigin::Top);
  // The box's centre is (500, 300), so the four pie probes at 50 units from it test one quadrant
  // each. A quarter bar from the right covers x 550..600: 580 is blue and 530 red. The pie of
  // 0.375 turns 135 degrees from the right through the bottom, ending on the bottom-left diagonal:
  // (460, 210) lies before it, (410, 240) past it. Half-clear blue over red gives (128, 0, 127);
  // greyed first, 255 * 0.78 is about 199, and half of that is 99.
  const Case cases[] = {
      {"plain", [](RenderTest&, GameObject&, Image&) {}, {{{403, 203}, kBlue}, {{597, 397}, kBlue}, {{396, 300}, kRed}, {{500, 404}, kRed}}},
      {"bar half from the left", fill(FillMethod::Horizontal, 0.5f), {{{450, 300}, kBlue}, {{550, 300}, kRed}}},
      {"bar quarter from the right", fill(FillMethod::Horizontal, 0.25f, 1), {{{580, 300}, kBlue}, {{530, 300}, kRed}, {{420, 300}, kRed}}},
      {"bar empty", fill(FillMethod::Horizontal, 0.0f), {{{405, 300}, kRed}}},
      {"pie quarter from the top, clockwise", fill(FillMethod::Radial, 0.25f, kTop),
       {{{550, 350}, kBlue}, {{450, 350}, kRed}, {{550, 250}, kRed}, {{450, 250}, kRed}}},
      {"pie quarter from the top, counterclockwise", fill(FillMethod::Radial, 0.25f, kTop, false),
       {{{450, 350}, kBlue}, {{550, 350}, kRed}}},
      {"pie three quarters from the bottom", fill(FillMethod::Radial, 0.75f),
       {{{550, 250}, kRed}, {{450, 250}, kBlue}, {{450, 350}, kBlue}, {{550, 350}, kBlue}}},
      // Past the bottom-right corner: the corner itself is filled, up to 135 degrees.
      {"pie past a corner", fill(FillMethod::Radial, 0.375f, kRight),
       {{{595, 205}, kBlue}, {{500, 210}, kBlue}, {{460, 210}, kBlue}, {{410, 240}, kRed}, {{590, 310}, kRed}}},
      {"pie full", fill(FillMethod::Radial, 1.0f), {{{403, 203}, kBlue}, {{597, 397}, kBlue}}},
      {"scaled to nothing", [](RenderTest&, GameObject& o, Image&) { o.transform().setLocalScale(Vec3{0.0f}); }, {{{500, 300}, kRed}}},
      {"half scale about a centre pivot",
       [](RenderTest&, GameObject& o, Image&) {
         // Moving the pivot and the position together keeps the centre at (500, 300). At half
         // scale the box then spans x 450..550 and y 250..350.
         auto* rt = o.getComponent<RectTransform>();
         rt->pivot = Vec2{0.5f};
         rt->anchoredPosition = {500, 300};
         o.transform().setLocalScale(Vec3{0.5f, 0.5f, 1.0f});
       },
       {{{500, 300}, kBlue}, {{540, 340}, kBlue}, {{420, 300}, kRed}, {{500, 380}, kRed}}},
      {"turned 45 degrees",
       [](RenderTest&, GameObject& o, Image&) {
         // Turned about its centre, the box reaches 100 * 1.41 = 141 units up, so a point 130
         // above the centre is inside while the places of the old corners are bare.
         auto* rt = o.getComponent<RectTransform>();
         rt->pivot = Vec2{0.5f};
         rt->anchoredPosition = {500, 300};
         o.transform().setLocalEulerAngles({0, 0, 45});
       },
       {{{500, 300}, kBlue}, {{500, 430}, kBlue}, {{405, 205}, kRed}, {{595, 395}, kRed}}},
      {"transparent", [](RenderTest&, GameObject&, Image& i) { i.color.a = 0.0f; }, {{{500, 300}, kRed}}},
      {"half transparent", [](RenderTest&, GameObject&, Image& i) { i.color.a = 0.5f; }, {{{500, 300}, {128, 0, 127}}}},
      {"button taking presses", [](RenderTest&, GameObject& o, Image&) { o.addComponent<Button>(); }, {{{500, 300}, kBlue}}},
      // Greyed to 78% and half clear over the red.
      {"button taking no presses",
       [](RenderTest&, GameObject& o, Image&) { o.addComponent<Button>()->interactable = false; },
       {{{500, 300}, {128, 0, 99}}}},
      {"button taking no presses on a child's object",
       [](RenderTest& t, GameObject& o, Image&) { t.box("Child", {0, 0}, {10, 10}, &o).addComponent<Button>()->interactable = false; },
       {{{500, 300}, kBlue}}},
      {"object switched off", [](RenderTest&, GameObject& o, Image&) { o.setActive(false); }, {{{500, 300}, kRed}}},
      {"image switched off", [](RenderTest&, GameObject&, Image& i) { i.setEnabled(false); }, {{{500, 300}, kRed}}},
      {"child over its parent",
       [](RenderTest& t, GameObject& o, Image&) { t.image(t.box("Child", {50, 50}, {100, 100}, &o), {0, 1, 0, 1}); },
       {{{500, 300}, kGreen}, {{420, 220}, kBlue}}},
      {"canvas sorted below",
       [](RenderTest& t, GameObject&, Image&) {
         GameObject& c = t.world().createObject("Under");
         // This canvas is created after the fixture's, so it is the sort order and not the age
         // that must put it underneath.
         c.addComponent<Canvas>()->sortOrder = -1;
         t.image(t.world().createObject("Green", &c), {0, 1, 0, 1});
       },
       {{{50, 50}, kRed}, {{500, 300}, kBlue}}},
      {"canvas sorted above",
       [](RenderTest& t, GameObject&, Image&) {
         GameObject& c = t.world().createObject("Over");
         c.addComponent<Canvas>()->sortOrder = 1;
         // Covers x 0..450 only, so the box's left part turns green while its centre stays blue.
         t.image(t.box("Green", {0, 0}, {450, 720}, &c), {0, 1, 0, 1});
       },
       {{{50, 50}, kGreen}, {{420, 300}, kGreen}, {{500, 300}, kBlue}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the root objects that earlier cases added, such as extra canvases; the fixture's
    // canvas is kept and emptied below.
    for (GameObject* o : world().objects())
      if (o != canvas && !o->parent()) o->destroy();
    // Walking by index counts on destroy() leaving the list of children as it is until flush()
    // runs.
    for (size_t i = 0; i < canvas->childCount(); ++i) canvas->child(i)->destroy();
    world().flush();
    // Made before the box, because later siblings are painted over earlier ones.
    redBackground();
    GameObject& o = box("Box", {400, 200}, {200, 200});
    c.change(*this, o, image(o, {0, 0, 1, 1}));
    paint();
    for (const Probe& p : c.probes) EXPECT_TRUE(near(at(p.at), p.want)) << "at " << p.at.x << ", " << p.at.y;
  }
}

TEST_F(RenderTest, PicturesDrawTintedAndAMissingOneDrawsPlainOnce) {
  // A 2x1 picture: yellow on the left, cyan on the right.
  std::filesystem::create_directories(dir / "assets" / "pictures");
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  Uint32* px = static_cast<Uint32*>(pic->pixels);
  // Packs the colour for the surface's own format, so the code need not know the byte order. With
  // a single row, the pitch plays no part either.
  px[0] = SDL_MapRGBA(pic->format, 255, 255, 0, 255);
  px[1] = SDL_MapRGBA(pic->format, 0, 255, 255, 255);
  ASSERT_EQ(IMG_SavePNG(pic, (dir / "assets" / "pictures" / "halves.png").c_str()), 0);
  SDL_FreeSurface(pic);

  image(box("Plain", {0, 0}, {200, 200}), {1, 1, 1, 1}).sprite = "halves";
  // The tint multiplies the picture: yellow (255, 255, 0) and cyan (0, 255, 255) both keep just
  // their green under (0, 1, 0).
  image(box("Tinted", {300, 0}, {200, 200}), {0, 1, 0, 1}).sprite = "halves";
  image(box("Missing", {600, 0}, {200, 200}), {0, 0, 1, 1}).sprite = "nowhere";
  paint();
  // Each texel is stretched to 100 units, so 50 and 150 are the texel centres, away from any
  // blending where they meet.
  EXPECT_TRUE(near(at({50, 100}), {255, 255, 0}));
  EXPECT_TRUE(near(at({150, 100}), {0, 255, 255}));
  EXPECT_TRUE(near(at({350, 100}), kGreen));
  EXPECT_TRUE(near(at({450, 100}), kGreen));
  EXPECT_TRUE(near(at({700, 100}), kBlue));

  // Another frame and another renderer over the same pictures: still one line.
  paint();
  // Shares the picture library and the log with the first frame but has its own renderer, so the
  // single report must outlive one renderer's textures.
  auto second = OffscreenFrame::make(pictures, engine.log());
  ASSERT_TRUE(second.ok());
  second.value()->painter().paint(world(), nullptr);
  EXPECT_EQ(engine.log().countContaining("'nowhere'"), 1);
  EXPECT_EQ(engine.log().countContaining("halves"), 0);
}

TEST_F(RenderTest, RawImagesUploadAgainWhenTheirPixelsChange) {
  RawImage* raw = box("Map", {0, 0}, {200, 100}).addComponent<RawImage>();
  // Four bytes a texel in the order red, green, blue, alpha, with alpha full.
  auto twoTexels = [](Rgb a, Rgb b) {
    return std::vector<uint8_t>{uint8_t(a.r), uint8_t(a.g), uint8_t(a.b), 255, uint8_t(b.r), uint8_t(b.g), uint8_t(b.b), 255};
  };
  // The steps build on one another. The second keeps the size and changes just the pixels, so a
  // drawer that compared sizes alone would go on showing the old texture.
  struct Step {
    const char* name;
    std::function<void()> change;
    Rgb left, right;
  } steps[] = {
      {"first texture", [&] { raw->setTexture(2, 1, twoTexels(kGreen, kBlue)); }, kGreen, kBlue},
      {"same size, new pixels", [&] { raw->setTexture(2, 1, twoTexels(kBlue, kRed)); }, kBlue, kRed},
      {"new size", [&] { raw->setTexture(1, 1, {0, 255, 0, 255}); }, kGreen, kGreen},
      {"cleared: plain colour", [&] { raw->clearTexture(); }, {255, 255, 255}, {255, 255, 255}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    paint();
    EXPECT_TRUE(near(at({50, 50}), s.left));
    EXPECT_TRUE(near(at({150, 50}), s.right));
  }
}

// Green, red, red, blue texels along one line: stretched, the ends show at
// the rect's edges; cropped to fill, only the middle of the line shows.
TEST_F(RenderTest, RawImagesCroppedToFillKeepTheirShape) {
  // The same 16 bytes serve as a 1x4 column or a 4x1 row. The first texel is the top or the left
  // one.
  auto line = [] {
    std::vector<uint8_t> px;
    for (Rgb c : {kGreen, kRed, kRed, kBlue}) px.insert(px.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
    return px;
  };
  // Filling 200x100 with a 1x4 texture scales a texel to 200 units and the column to 800. The 100
  // that show are an eighth of it, half a texel around the middle, where both neighbours are red.
  // The 4x1 texture in 100x200 works out the same sideways.
  struct Case {
    const char* name;
    int32_t w, h;
    Vec2 size;
    bool crop;
    Vec2 first, last;  // canvas points near the two ends of the line
    Rgb atFirst, atLast;
  } cases[] = {
      {"tall texture stretched", 1, 4, {200, 100}, false, {100, 90}, {100, 10}, kGreen, kBlue},
      {"tall texture cropped", 1, 4, {200, 100}, true, {100, 90}, {100, 10}, kRed, kRed},
      {"wide texture cropped", 4, 1, {100, 200}, true, {10, 100}, {90, 100}, kRed, kRed},
      {"same shape: nothing cut", 4, 1, {400, 100}, true, {10, 50}, {390, 50}, kGreen, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = box(c.name, {0, 0}, c.size);
    RawImage* raw = o.addComponent<RawImage>();
    raw->cropToFill = c.crop;
    ASSERT_TRUE(raw->setTexture(c.w, c.h, line()));
    paint();
    EXPECT_TRUE(near(at(c.first), c.atFirst));
    EXPECT_TRUE(near(at(c.last), c.atLast));
    // Every case puts its box at the same corner, so this one must not remain in the picture for
    // the next.
    o.setActive(false);
  }
}

TEST_F(RenderTest, LabelsAlignAndWrapInsideTheirRect) {
  struct Case {
    TextAlign align;
    const char* text;
    std::function<void(const Ink&)> check;
  } cases[] = {
      {TextAlign::Left, "Coins", [](const Ink& i) { EXPECT_LT(i.minX, 160); }},
      {TextAlign::Right, "Coins", [](const Ink& i) { EXPECT_GT(i.maxX, 1120); }},
      {TextAlign::Center, "Coins", [](const Ink& i) { EXPECT_NEAR((i.minX + i.maxX) / 2.0, 640.0, 12.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    // The rect spans x 140..1140 with its middle at 640; the limits in the cases allow 20 units at
    // either side and 12 about the middle.
    GameObject& o = box("Label", {140, 300}, {1000, 100});
    Label* label = o.addComponent<Label>();
    label->text = c.text;
    label->fontSize = 40;
    label->color = {1, 1, 1, 1};
    label->alignment = static_cast<int32_t>(c.align);
    paint();
    Ink ink = inkIn(frame->surface(), {0, 0, 1280, 720}, kBlack);
    // Must come before the check, as the limits are meaningless without ink.
    ASSERT_GT(ink.count, 100);
    c.check(ink);
    // Ink is measured over the whole frame, so this label has to be gone before the next is
    // painted.
    o.destroy();
    world().flush();
  }

  // A long text in a narrow rect breaks into lines, all within the rect's width.
  Label* narrow = box("Narrow", {500, 200}, {200, 300}).addComponent<Label>();
  narrow->text = "The rooster crows at dawn over the farm";
  narrow->fontSize = 30;
  narrow->color = {0, 1, 0, 1};
  paint();
  Ink ink = inkIn(frame->surface(), {0, 0, 1280, 720}, kBlack);
  EXPECT_GE(ink.minX, 500);
  EXPECT_LE(ink.maxX, 700);
  // One line is roughly as tall as the font size of 30, so ink more than 90 high cannot be a
  // single line.
  EXPECT_GT(ink.maxY - ink.minY, 3 * 30) << "expected several lines";
  EXPECT_TRUE(near(at({0, 0}), kBlack));
}

TEST_F(RenderTest, CanvasFitsTheOutputWithBars) {
  // 640x480: scale 0.5, bars of 60 pixels at the top and the bottom.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    // Scoped so that the painter is gone before the renderer it draws with is destroyed.
    FramePainter painter(*renderer, pictures, engine.log());
    redBackground();
    image(box("Square", {200, 300}, {100, 100}), {0, 0, 1, 1});
    painter.paint(world(), nullptr);
    // SDL may hold drawing commands back; the surface is read directly below, so they must be
    // carried out first.
    SDL_RenderFlush(renderer);
    EXPECT_TRUE(near(pixelOf(surface, 320, 30), kBlack));
    EXPECT_TRUE(near(pixelOf(surface, 320, 450), kBlack));
    EXPECT_TRUE(near(pixelOf(surface, 320, 70), kRed));
    // The square's columns 200..300 and rows 320..420 halve to 100..150 and 160..210, and the top
    // bar moves the rows to 220..270. Row 245 is its middle; 275 is just below it.
    EXPECT_TRUE(near(pixelOf(surface, 125, 245), kBlue));
    EXPECT_TRUE(near(pixelOf(surface, 125, 275), kRed));
  }
  // The software renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(RenderTest, AdOverlayCoversTheGameAndShowsItsCloseButton) {
  redBackground();
  AdOverlay overlay{AdKind::Rewarded, 3};
  frame->painter().paint(world(), &overlay);
  // The background's red is 255 without the overlay.
  EXPECT_LT(at({50, 50}).r, 60) << "the game should be dimmed behind the ad";
  const UiRect close = AdOverlay::closeButton();
  EXPECT_GT(at({close.x + 4, close.y + 4}).r, 180);
  EXPECT_TRUE(AdOverlay::hitsClose(close.center()));
  EXPECT_FALSE(AdOverlay::hitsClose({640, 360}));
  // The countdown is drawn: its digit changes the frame.
  const uint64_t three = frame->painter().digest(world(), &overlay);
  overlay.secondsLeft = 2;
  EXPECT_NE(frame->painter().digest(world(), &overlay), three);
}

TEST_F(RenderTest, TheWorldViewDrawsUnderTheCanvasesAndRepaintsWhileItShows) {
  image(box("Square", {200, 300}, {100, 100}), {0, 0, 1, 1});
  bool shows = true;
  // Stands in for the world view with a plain green fill. The second function tells whether the
  // world has anything to show, and reads `shows` by reference so the test can switch it later.
  frame->painter().setWorldStep(
      [](SDL_Renderer& r, World&, Vec2, PictureTextures&, SDL_Surface*) {
        SDL_SetRenderDrawColor(&r, 0, 255, 0, 255);
        SDL_RenderFillRect(&r, nullptr);
        return true;
      },
      [&shows](World&) { return shows; });
  paint();
  EXPECT_TRUE(near(at({50, 50}), kGreen));
  EXPECT_TRUE(near(at({250, 350}), kBlue));

  FramePainter& p = frame->painter();
  const uint64_t first = p.digest(world(), nullptr);
  // Nothing changes between the two calls, yet the digests must differ while the world is in view,
  // or a moving scene would not be repainted.
  EXPECT_NE(p.digest(world(), nullptr), first) << "a world in view may move every tick";
  shows = false;
  const uint64_t still = p.digest(world(), nullptr);
  EXPECT_EQ(p.digest(world(), nullptr), still) << "nothing in view: the canvases decide";
}

// The window repaints only when the digest moves: every change that shows
// must move it, and nothing else may.
TEST_F(RenderTest, DigestMovesWithEverythingThatShows) {
  GameObject& o = box("Box", {100, 100}, {100, 100});
  Image& img = image(o, {0, 0, 1, 1});
  Label* label = box("Text", {300, 100}, {200, 50}).addComponent<Label>();
  label->text = "0";
  RawImage* raw = box("Raw", {600, 100}, {50, 50}).addComponent<RawImage>();
  const Vec2 size{1280, 720};

  // The baseline. Each change below is compared with the digest just before it, not with this
  // first one.
  uint64_t last = UiDrawer::digest(world(), size);
  engine.tick();
  EXPECT_EQ(UiDrawer::digest(world(), size), last) << "a tick that changes nothing";

  // The changes add up, so their order matters: the image is part-filled before its method
  // changes, as a full bar and a full pie look alike, and switching off comes last, since changes
  // to something hidden would not show.
  struct Change {
    const char* name;
    std::function<void()> apply;
  } changes[] = {
      {"moved", [&] { o.getComponent<RectTransform>()->anchoredPosition.x += 1; }},
      {"scaled", [&] { o.transform().setLocalScale({0.5f, 0.5f, 1}); }},
      {"recoloured", [&] { img.color.a = 0.5f; }},
      {"filled less", [&] { img.setFillAmount(0.9f); }},
      {"fill method", [&] { img.fillMethod = 2; }},
      {"picture", [&] { img.sprite = "rooster"; }},
      {"text", [&] { label->text = "1"; }},
      {"font size", [&] { label->fontSize = 30; }},
      {"raw pixels", [&] { raw->setTexture(1, 1, {1, 2, 3, 4}); }},
      {"raw cropped to fill", [&] { raw->cropToFill = true; }},
      {"image switched off", [&] { img.setEnabled(false); }},
      {"object switched off", [&] { label->object().setActive(false); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply();
    uint64_t now = UiDrawer::digest(world(), size);
    EXPECT_NE(now, last);
    last = now;
  }
  // The world is left alone here; the output size by itself must move the digest.
  EXPECT_NE(UiDrawer::digest(world(), {1000, 720}), last) << "a resized window";
}

// An opaque plain image over the whole output hides the world view and the
// canvases under it; anything that lets them show through does not.
TEST_F(RenderTest, AnOpaquePanelOverTheWholeOutputHidesWhatIsUnderIt) {
  struct Case {
    const char* what;
    Vec2 corner, size;
    Vec4 color;
    bool picture;
    bool hides;
  };
  // The panel that is a pixel short starts at x 1 and leaves column 0 open, which is enough for
  // the world to be needed.
  const Case cases[] = {
      {"opaque, whole output", {0, 0}, {1280, 720}, {0, 0, 1, 1}, false, true},
      {"larger than the output", {-50, -50}, {1400, 800}, {0, 0, 1, 1}, false, true},
      {"translucent", {0, 0}, {1280, 720}, {0, 0, 1, 0.5f}, false, false},
      {"a pixel short", {1, 0}, {1279, 720}, {0, 0, 1, 1}, false, false},
      {"a picture (may hold transparent pixels)", {0, 0}, {1280, 720}, {1, 1, 1, 1}, true, false},
  };
  // Created before any panel, so each panel is painted over it.
  GameObject& under = box("Under", {100, 100}, {50, 50});
  image(under, {1, 0, 0, 1});
  int worldDrawn = 0;
  // Counts how often the world view is asked to draw. A count of zero after a paint means that the
  // drawer found it hidden and skipped it.
  frame->painter().setWorldStep([&worldDrawn](SDL_Renderer&, World&, Vec2, PictureTextures&, SDL_Surface*) {
    ++worldDrawn;
    return false;
  });
  for (const Case& c : cases) {
    GameObject& panel = box("Panel", c.corner, c.size);
    Image& i = image(panel, c.color);
    // A missing picture is drawn as plain colour, but the panel must still not count as hiding:
    // naming a picture is what decides, not whether it loads.
    if (c.picture) i.sprite = "missing_picture";
    worldDrawn = 0;
    paint();
    EXPECT_EQ(worldDrawn == 0, c.hides) << c.what;
    if (c.hides) {
      // The point lies within the red box, which spans 100..150 both ways, so blue shows that the
      // panel covers it.
      EXPECT_TRUE(near(at({120, 120}), kBlue)) << c.what;
    }
    panel.destroy();
    // The panel must really be gone before the next case, or an opaque one would keep hiding the
    // world.
    world().flush();
  }
  worldDrawn = 0;
  paint();
  EXPECT_EQ(worldDrawn, 1) << "with the panel gone the world shows again";
}

}  // namespace
}  // namespace engine::render::testing
