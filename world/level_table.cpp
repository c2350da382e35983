/*
 * Holds the level data as two tables that are built on first use and then only read. The lookups
 * turn a 1-based level number into a row index, so row order matters, and they give null outside
 * the range. The piece lookup searches the same main rows for a build entry, while the win reward
 * is computed without the tables.
 */
#include "world/level_table.h"

#include <string>

#include "core/coins.h"

namespace game {

namespace {

constexpr const char* kFriendText = "Go collect coins from your friend";
constexpr const char* kDealerText = "Now you have the coins buy a car and rooster from the dealer";
constexpr const char* kOpponentText =
    "Choose the rooster of your opponent country if available and fight to earn and build your own farm";
constexpr const char* kFarmDoneText = "Go to the red indicator and your farm is now developed";
constexpr const char* kHelp3 =
    "Choose the opponent rooster from different countries and fight to earn and build your own farm";
constexpr const char* kHelp4 =
    "Choose the opponent rooster from different countries if you go fast then drive the car and fight to earn and "
    "build your own farm";
// Spelled as the game spells it.
constexpr const char* kHelp14 =
    "Choose the opponent rooster from different countries if you go fast then drive the car and fighet to earn and "
    "build your own farm";

// Shorthand for a build that runs 3 seconds after the button and has no starter signs.
FarmBuild at3s(int piece, const char* step, int marker) { return {piece, step, 3.0, marker, {nullptr, nullptr}}; }

const std::vector<MainLevel>& mainTable() {
  using S = Spawn;
  // Level n must stand at index n - 1, because mainLevel() indexes without comparing the level
  // field. An empty builds list is what makes a row a plain level.
  static const std::vector<MainLevel> rows = {
      {1, S::Random, 0, 120, kFriendText, kFriendText, {}, -1},
      {2, S::Random, 0, 140, kDealerText, kDealerText, {}, -1},
      {3, S::Random, 0, 250, kOpponentText, kHelp3, {}, 8},
      {4, S::Entry, 8, 250, kOpponentText, kHelp4,
       {{8, nullptr, 0.0, -1, {nullptr, nullptr}},
        {12, "constructions", 1.5, -1, {"strtcon", nullptr}},
        {13, "constructions1", 3.0, -1, {"strt2con", nullptr}},
        {14, "Constructions2", 5.0, -1, {"strt3con", "strt4con"}}},
       0},
      {5, S::Entry, 0, 250, kOpponentText, kHelp4, {at3s(0, "Constructions3", 0)}, 1},
      {6, S::Entry, 1, 250, kOpponentText, kHelp4, {at3s(1, "Constructions4", 1)}, 9},
      {7, S::Entry, 7, 250, kOpponentText, kHelp4, {at3s(9, "Constructions5", -1)}, 2},
      {8, S::Entry, 2, 250, kOpponentText, kHelp4, {at3s(2, "Constructions6", 2)}, 10},
      {9, S::Entry, 7, 250, kOpponentText, kHelp4, {at3s(10, "Constructions7", -1)}, 3},
      {10, S::Entry, 3, 250, kOpponentText, kHelp4, {at3s(3, "Constructions8", 3)}, 11},
      {11, S::Entry, 7, 250, kOpponentText, kHelp4, {at3s(11, "Constructions9", -1)}, 4},
      {12, S::Entry, 4, 250, kOpponentText, kHelp4, {at3s(4, "Constructions10", 4)}, -1},
      {13, S::Random, 0, 250, kOpponentText, kHelp4, {}, 5},
      {14, S::Entry, 5, 250, kOpponentText, kHelp14, {at3s(5, "Constructions11", 5)}, -1},
      {15, S::Random, 0, 250, kOpponentText, kHelp14, {}, 6},
      {16, S::Random, 0, 300, kOpponentText, kHelp14, {at3s(6, "Constructions12", 6)}, 7},
      {17, S::NotMoved, 0, 300, kOpponentText, kHelp14, {at3s(7, "Constructions13", 7)}, -1},
      {18, S::Entry, 7, 300, kFarmDoneText, kFarmDoneText, {}, -1},
  };
  return rows;
}

// Both ends are included: range({2, 3}, 5, 9) gives 2, 3, 5, 6, 7, 8, 9. If from is above to, head
// comes back unchanged.
std::vector<int> range(std::vector<int> head, int from, int to) {
  for (int i = from; i <= to; ++i) head.push_back(i);
  return head;
}

// The rows hold raw pointers into the strings of texts, so texts is built first, stays static and
// must not change afterwards.
const std::vector<CarLevel>& carTable() {
  // Each level asks for one rooster more than its number.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    for (int32_t n = 1; n <= kCarLevels; ++n)
      out.push_back("Find car then drive the car and pickup " + std::to_string(n + 1) +
                    " Roosters on road and avoid rocks in road");
    return out;
  }();
  static const std::vector<CarLevel> rows = [] {
    std::vector<CarLevel> out;
    for (int32_t n = 1; n <= kCarLevels; ++n) {
      // Levels 1 and 2 have short lists of their own. The others take 2 and 3, leave out 4, and
      // run from 5 to 13, except that level 5 stops at 11 and level 6 at 9.
      std::vector<int> children = n == 1   ? std::vector<int>{3, 4}
                                  : n == 2 ? std::vector<int>{3, 4, 6, 7}
                                  : n == 5 ? range({2, 3}, 5, 11)
                                  : n == 6 ? range({2, 3}, 5, 9)
                                           : range({2, 3}, 5, 13);
      out.push_back({n, texts[static_cast<size_t>(n - 1)].c_str(), 850.0f, std::move(children)});
    }
    return out;
  }();
  return rows;
}

}  // namespace

// The spans stay valid until the program ends, as the tables are static and const.
std::span<const MainLevel> mainLevels() { return mainTable(); }
std::span<const CarLevel> carLevels() { return carTable(); }

const MainLevel* mainLevel(int32_t level) {
  // The range check comes before the cast to size_t, where a level of 0 would wrap to a huge
  // index.
  if (level < 1 || level > kMainLevels) return nullptr;
  return &mainTable()[static_cast<size_t>(level - 1)];
}

const CarLevel* carLevel(int32_t level) {
  if (level < 1 || level > kCarLevels) return nullptr;
  return &carTable()[static_cast<size_t>(level - 1)];
}

// Piece 9 gives 7 and piece 12 gives 4. Each of the pieces 0 to 14 appears in one row, so 0 comes
// back only for numbers outside that range.
int32_t pieceBuildLevel(int piece) {
  for (const MainLevel& row : mainTable())
    for (const FarmBuild& b : row.builds)
      if (b.piece == piece) return row.level;
  return 0;
}

// With a bet of 200, level 3 pays 700, while level 2 pays 1000 whatever the bet.
int32_t winReward(int32_t level, int32_t bet) { return level >= 3 ? saturatingAdd(bet, 500) : 1000; }

}  // namespace game
