/*
 * Runs the cross-promotion tile against a local HTTP server and checks what it shows, logs and
 * opens. A test hands games to the static RemoteDataHandler; a refresh, either the tile's own
 * timed one or a direct SelectRandomPromos call, picks a game and sets its name and link at once.
 * The picture or clip follows some frames later, when its download ends. Downloads take real time,
 * so tests wait for them with tickUntil instead of a fixed number of frames.
 */
#include "core/load_crosspromo.h"

#include <fstream>
#include <set>
#include <sstream>

#include "core/remote_data_handler.h"
#include "engine/ui/button.h"
#include "support/engine_fixture.h"
#include "support/local_server.h"

namespace {

using game::CrosspromoSettings;
using game::LoadCrosspromo;
using game::RemoteDataHandler;
using testing_support::LocalServer;
using testing_support::tickUntil;

class LoadCrosspromoTest : public testing_support::EngineTest {
 protected:
  // The holder is a static reference that outlives a scene, so it is cleared on both sides of a
  // test.
  void SetUp() override { RemoteDataHandler::instance = nullptr; }
  void TearDown() override { RemoteDataHandler::instance = nullptr; }

  // The tile as the start screen has it, with or without a data holder.
  void open(bool withHolder = true) {
    // The fragment brings its own trailing comma, so the object list stays valid JSON when there
    // is no holder.
    std::string holder = withHolder ? R"({"name": "Holder", "components": [{"kind": "RemoteDataHandler"}]},)" : "";
    openScene(R"({"objects": [)" + holder + R"({"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
        {"name": "Controls", "children": [{"template": "templates/ui/crosspromo_tile.json"}]}]}]})");
    ticks(1);  // started: its first refresh has found no data
  }
  // Needs a scene opened with a holder, since the instance is dereferenced unchecked. The video
  // flag is passed as text because reading that text is part of what is tested.
  void setGames(std::vector<CrosspromoSettings> games, std::string isVideoPromo = "false") {
    RemoteDataHandler::instance.get()->SetData({std::move(isVideoPromo), std::move(games)});
  }
  CrosspromoSettings game(const std::string& name, const std::string& id, const std::string& img = "",
                          const std::string& video = "") {
    // The struct is filled by position: picture, video, name, id, description. This differs from
    // the parameter order above.
    return {img, video, name, id, name + " is fun"};
  }
  LoadCrosspromo& tile() { return *object("Crosspromo").getComponent<LoadCrosspromo>(); }
  engine::RawImage& picture() { return *object("GameImage").getComponent<engine::RawImage>(); }
  std::string shownName() { return object("GameName").getComponent<engine::Label>()->text; }
  std::vector<std::string>& opened() {
    // The cast relies on the fixture having installed a recording opener. The list is returned by
    // reference so that a test can also clear it.
    return static_cast<engine::RecordingLinkOpener&>(*eng().services().links).opened;
  }
  bool logged(const std::string& fragment, int times = 1) {
    // Counts lines since the log was last cleared, which is why loops over cases clear it first.
    return tickUntil(eng(), [&] { return eng().log().countContaining(fragment) >= times; });
  }

  // GoogleTest builds a new fixture object per test, so paths and hit counts do not carry over.
  LocalServer server;
};

TEST(ConvURL, RewritesEveryOccurrence) {
  // The second row shows that plain text is replaced, not parts of a URL: the "www" in wwwroot
  // becomes "dl", and the dl=0 inside the value of y changes too.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"https://www.example.com/s/abc/pic.png?dl=0", "https://dl.example.com/s/abc/pic.png?dl=1"},
      {"https://host/wwwroot/a.png?x=1&dl=0&y=dl=0", "https://host/dlroot/a.png?x=1&dl=1&y=dl=1"},
      {"https://WWW.example.com/a.png", "https://WWW.example.com/a.png"},  // case-sensitive
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadCrosspromo::ConvURL(c.in), c.out) << c.in;
}

TEST_F(LoadCrosspromoTest, WithoutUsableDataARefreshChangesNothing) {
  struct Case {
    std::string name;
    bool holder;
    std::vector<CrosspromoSettings> games;
    std::string isVideoPromo;
  } cases[] = {
      {"no holder", false, {}, "false"},
      {"no games", true, {}, "false"},
      {"not a boolean", true, {game("Alpha", "com.a")}, "yes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteDataHandler::instance = nullptr;
    open(c.holder);
    if (c.holder) setGames(c.games, c.isVideoPromo);
    seconds(7);  // three refreshes
    // Attempts that find no usable data are not counted, so this is still 0 after three of them.
    EXPECT_EQ(tile().refreshes(), 0u);
    EXPECT_EQ(shownName(), "");
    // The scene's card stays hidden until a game comes.
    EXPECT_FALSE(object("GameImage").activeSelf());
    EXPECT_FALSE(object("GameVideo").activeSelf());
  }
}

// The text is read without regard to case or surrounding white space: " false " and "TRUE\n" both
// count as booleans.
TEST_F(LoadCrosspromoTest, TheBooleanTextPicksPictureOrVideo) {
  struct Case {
    std::string text;
    bool video;
  } cases[] = {{"True", true}, {" false ", false}, {"TRUE\n", true}, {"False", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    open();
    setGames({game("Alpha", "com.a")}, c.text);
    tile().SelectRandomPromos();
    EXPECT_EQ(tile().is_video, c.video);
    EXPECT_EQ(object("GameVideo").activeSelf(), c.video);
    EXPECT_EQ(object("GameImage").activeSelf(), !c.video);
    EXPECT_EQ(shownName(), "Alpha");
    EXPECT_EQ(object("GameDescription").getComponent<engine::Label>()->text, "Alpha is fun");
  }
}

TEST_F(LoadCrosspromoTest, DataArrivingLaterFillsTheNextRefresh) {
  server.serve("/a.png", testing_support::assetBytes("pictures/arrow.png"), "image/png");
  open();
  // Takes in the refresh at about 3 s, which finds no games. The data set next has to wait for the
  // one at about 6 s.
  seconds(4);
  EXPECT_EQ(shownName(), "");
  setGames({game("Alpha", "com.a", server.url("/a.png"))});
  seconds(3);
  EXPECT_EQ(shownName(), "Alpha");
  ASSERT_TRUE(tickUntil(eng(), [&] { return picture().hasTexture(); }));
  EXPECT_EQ(picture().width(), 64);
}

TEST_F(LoadCrosspromoTest, OneGameIsDownloadedAgainAtEachRefresh) {
  server.serve("/a.png", testing_support::assetBytes("pictures/arrow.png"), "image/png");
  open();
  setGames({game("Alpha", "com.a", server.url("/a.png"))});
  for (int refresh = 1; refresh <= 3; ++refresh) {
    // Choosing the same game again does not reuse the earlier download: the server sees one more
    // request per refresh.
    ASSERT_TRUE(tickUntil(eng(), [&] { return server.hits() == refresh; }));
    EXPECT_EQ(shownName(), "Alpha");
    seconds(3);
  }
}

TEST_F(LoadCrosspromoTest, AFailedDownloadKeepsThePicture) {
  struct Case {
    std::string path;
    std::string error;
  } cases[] = {
      {"/missing.png", "status 404"},
      {"/huge.png", "larger than"},
      {"/text.png", "not a picture"},
      {"ftp://127.0.0.1/a.png", "only http and https"},
  };
  server.serve("/missing.png", "", "image/png", 404);
  // 10u << 20 is 10485760 bytes, enough to go over the download limit.
  server.serve("/huge.png", std::string(10u << 20, '\x89'), "image/png");
  server.serve("/text.png", "<html>hello</html>", "image/png");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    eng().log().clear();
    open();
    // Gives the tile a one-pixel picture to lose. The version is compared afterwards, so even a
    // replacement of the same size would be noticed.
    picture().setTexture(1, 1, {1, 2, 3, 4});
    uint64_t version = picture().version();
    // Paths on the test server get its address in front; the ftp entry is already a full address
    // and is used as it stands.
    std::string url = c.path[0] == '/' ? server.url(c.path) : c.path;
    setGames({game("Alpha", "com.a", url)});
    tile().SelectRandomPromos();
    ASSERT_TRUE(logged("Error loading image: "));
    EXPECT_EQ(eng().log().countContaining(c.error), 1);
    EXPECT_EQ(picture().version(), version);
    EXPECT_EQ(shownName(), "Alpha") << "the name changes at once";
  }
}

TEST_F(LoadCrosspromoTest, TenRefreshesThenOneTapOpensTheGameShown) {
  open();
  setGames({game("Alpha", "com.a"), game("Beta", "com.b")});
  // Refreshes come 3 s apart, so the tenth falls at about 30 s and the half second is margin.
  seconds(30.5);
  EXPECT_EQ(tile().refreshes(), 10u);
  std::string shown = shownName();
  object("GameImage").getComponent<engine::Button>()->click();
  ASSERT_EQ(opened().size(), 1u);
  // The pick is random, so the expected id is derived from the name on show.
  EXPECT_EQ(opened()[0], tile().link_prefix + (shown == "Alpha" ? "com.a" : "com.b"));
  // Ten refreshes must not add ten listeners, or one tap would open ten links.
  EXPECT_EQ(object("GameImage").getComponent<engine::Button>()->listenerCount(), 1u);
}

// Characters such as & ? / % or a blank would change the meaning of the link the id is appended
// to, and an empty id names no game. A refused id leaves the link empty, and a tap then opens
// nothing.
TEST_F(LoadCrosspromoTest, UnsafeGameIdsOpenNoLink) {
  for (std::string id : {"a&b=1", "com/../x", "com a", "", "com.a?x", "%2e"}) {
    SCOPED_TRACE(id);
    eng().log().clear();
    opened().clear();
    open();
    setGames({game("Alpha", id)});
    tile().SelectRandomPromos();
    EXPECT_EQ(eng().log().countContaining("refused the game id"), 1);
    EXPECT_EQ(tile().curr_game_link, "");
    object("GameImage").getComponent<engine::Button>()->click();
    EXPECT_TRUE(opened().empty());
  }
}

TEST_F(LoadCrosspromoTest, OnlyTheNewestRefreshsPictureIsShown) {
  server.serveHeld("/slow.png", testing_support::assetBytes("pictures/arrow.png"), "image/png");  // 64 x 64
  server.serve("/fast.png", testing_support::assetBytes("pictures/button.png"), "image/png");
  open();
  setGames({game("Slow", "com.slow", server.url("/slow.png"))});
  tile().SelectRandomPromos();
  // Waits until the server holds the slow request, so that it is really under way when the second
  // refresh starts.
  ASSERT_TRUE(tickUntil(eng(), [&] { return server.holding() == 1; }));
  setGames({game("Fast", "com.fast", server.url("/fast.png"))});
  tile().SelectRandomPromos();
  ASSERT_TRUE(tickUntil(eng(), [&] { return picture().hasTexture(); }));
  int fastWidth = picture().width();
  uint64_t version = picture().version();
  // The two pictures must differ in width, or the wrong one could pass for the right one.
  ASSERT_NE(fastWidth, 64);
  server.release();
  ASSERT_TRUE(tickUntil(eng(), [&] { return server.holding() == 0; }));
  // Gives the late answer 30 frames in which it could still wrongly replace the picture.
  ticks(30);
  EXPECT_EQ(picture().version(), version);
  EXPECT_EQ(shownName(), "Fast");
  EXPECT_EQ(tile().curr_game_link, tile().link_prefix + "com.fast");
}

TEST_F(LoadCrosspromoTest, AVideoPromoPlaysTheClipLooping) {
  server.serve("/promo.mp4", testing_support::assetBytes("videos/promo.mp4"), "video/mp4");
  open();
  setGames({game("Alpha", "com.a", "", server.url("/promo.mp4"))}, "true");
  tile().cancelScheduled();  // no further refresh restarts the clip
  tile().SelectRandomPromos();
  auto* player = object("GameVideo").getComponent<engine::VideoPlayer>();
  auto* screen = object("GameVideo").getComponent<engine::RawImage>();
  ASSERT_TRUE(tickUntil(eng(), [&] { return player->playing(); }));
  // One more frame after playback starts, before the size of the screen's texture is read.
  ticks(1);
  EXPECT_EQ(screen->width(), 96);
  EXPECT_EQ(screen->height(), 48);
  std::set<int> seen;
  for (int i = 0; i < 150; ++i) {  // 2.5 s: the 2 s clip comes round again
    ticks(1);
    seen.insert(player->frameShown());
  }
  EXPECT_EQ(player->frameCount(), 24);
  // 24 frames in 2 s last 5 ticks apiece, so looking once per tick for 150 ticks meets each of
  // them, the first ones twice.
  EXPECT_EQ(seen.size(), 24u);
  object("GameVideo").getComponent<engine::Button>()->click();
  EXPECT_EQ(opened(), std::vector<std::string>{tile().link_prefix + "com.a"});
}

// Both answers claim to be video/mp4, but one holds a picture and the other a playlist that points
// to a local file. The content decides, not the path or the declared type, and the player must not
// start.
TEST_F(LoadCrosspromoTest, AVideoLinkToSomethingElsePlaysNothing) {
  server.serve("/promo.mp4", testing_support::assetBytes("pictures/arrow.png"), "video/mp4");
  server.serve("/list.mp4", "#EXTM3U\n#EXTINF:1,\nfile:///etc/passwd\n", "video/mp4");
  for (std::string path : {"/promo.mp4", "/list.mp4"}) {
    eng().log().clear();
    open();
    setGames({game("Alpha", "com.a", "", server.url(path))}, "true");
    tile().SelectRandomPromos();
    ASSERT_TRUE(logged("Error loading video: "));
    EXPECT_FALSE(object("GameVideo").getComponent<engine::VideoPlayer>()->playing());
  }
}

TEST_F(LoadCrosspromoTest, LeavingTheSceneEndsItsDownloads) {
  server.serveHeld("/slow.png", testing_support::assetBytes("pictures/arrow.png"), "image/png");
  open();
  setGames({game("Alpha", "com.a", server.url("/slow.png"))});
  tile().SelectRandomPromos();
  ASSERT_TRUE(tickUntil(eng(), [&] { return server.holding() == 1; }));
  object("Crosspromo").destroy();
  ticks(1);
  // The server is not released in this test, so the download cannot complete; the worker has to
  // stop because the tile is gone.
  ASSERT_TRUE(tickUntil(eng(), [&] { return eng().services().workers->running() == 0; }, 5.0))
      << "the download is cancelled, not left to its timeouts";
}

}  // namespace
