/*
 * Holds the wave plan as a table of fifty rows, with the arithmetic that finds a row. RowIndex
 * turns a main level and sub-level into a row number, which serves both as the index into level
 * and as the argument of EndsInSpecialWave. The rows are separate arrays, and level holds spans
 * onto them, so a row's size is its number of waves. Their order carries meaning: moving a row
 * changes the level it belongs to and whether it ends in a special wave.
 */
#include "data/LevelData.h"

namespace lk {

namespace {
// One row per level of a card, main level 1-1 first; each entry is the monster kind of a wave.
constexpr int kRow00[] = {0};                                   // 1-1
constexpr int kRow01[] = {0, 1};                                // 1-2
// The first row with a special wave at its end: 8 breaks the run 0, 1. Each third row from here
// does the same, its last kind rising by one each time, up to 23 in row 47.
constexpr int kRow02[] = {0, 1, 8};                             // 1-3
constexpr int kRow03[] = {1, 2};                                // 1-4
constexpr int kRow04[] = {1, 2, 3};                             // 1-5
constexpr int kRow05[] = {1, 2, 3, 9};                          // 1-6
constexpr int kRow06[] = {2, 3};                                // 1-7
constexpr int kRow07[] = {2, 3, 4};                             // 1-8
constexpr int kRow08[] = {2, 3, 4, 10};                         // 1-9
constexpr int kRow09[] = {3, 4, 5};                             // 1-10
constexpr int kRow10[] = {3, 4, 5, 6};                          // 2-1
constexpr int kRow11[] = {3, 4, 5, 6, 11};                      // 2-2
constexpr int kRow12[] = {4, 5, 6};                             // 2-3
constexpr int kRow13[] = {4, 5, 6, 7};                          // 2-4
constexpr int kRow14[] = {4, 5, 6, 7, 12};                      // 2-5
constexpr int kRow15[] = {5, 6, 7};                             // 2-6
constexpr int kRow16[] = {5, 6, 7, 8};                          // 2-7
constexpr int kRow17[] = {5, 6, 7, 8, 13};                      // 2-8
constexpr int kRow18[] = {6, 7, 8, 9};                          // 2-9
constexpr int kRow19[] = {6, 7, 8, 9, 10};                      // 2-10
constexpr int kRow20[] = {6, 7, 8, 9, 10, 14};                  // 3-1
constexpr int kRow21[] = {7, 8, 9, 10};                         // 3-2
constexpr int kRow22[] = {7, 8, 9, 10, 11};                     // 3-3
constexpr int kRow23[] = {7, 8, 9, 10, 11, 15};                 // 3-4
constexpr int kRow24[] = {8, 9, 10, 11};                        // 3-5
constexpr int kRow25[] = {8, 9, 10, 11, 12};                    // 3-6
constexpr int kRow26[] = {8, 9, 10, 11, 12, 16};                // 3-7
constexpr int kRow27[] = {9, 10, 11, 12};                       // 3-8
constexpr int kRow28[] = {9, 10, 11, 12, 13};                   // 3-9
constexpr int kRow29[] = {9, 10, 11, 12, 13, 17};               // 3-10
constexpr int kRow30[] = {10, 11, 12, 13, 14};                  // 4-1
constexpr int kRow31[] = {10, 11, 12, 13, 14, 15};              // 4-2
constexpr int kRow32[] = {10, 11, 12, 13, 14, 15, 18};          // 4-3
constexpr int kRow33[] = {11, 12, 13, 14, 15};                  // 4-4
constexpr int kRow34[] = {11, 12, 13, 14, 15, 16};              // 4-5
constexpr int kRow35[] = {11, 12, 13, 14, 15, 16, 19};          // 4-6
constexpr int kRow36[] = {12, 13, 14, 15, 16};                  // 4-7
constexpr int kRow37[] = {12, 13, 14, 15, 16, 17};              // 4-8
constexpr int kRow38[] = {12, 13, 14, 15, 16, 17, 20};          // 4-9
constexpr int kRow39[] = {13, 14, 15, 16, 17};                  // 4-10
constexpr int kRow40[] = {13, 14, 15, 16, 17, 18};              // 5-1
constexpr int kRow41[] = {13, 14, 15, 16, 17, 18, 21};          // 5-2
constexpr int kRow42[] = {14, 15, 16, 17, 18};                  // 5-3
constexpr int kRow43[] = {14, 15, 16, 17, 18, 19};              // 5-4
constexpr int kRow44[] = {14, 15, 16, 17, 18, 19, 22};          // 5-5
constexpr int kRow45[] = {15, 16, 17, 18, 19, 20};              // 5-6
constexpr int kRow46[] = {15, 16, 17, 18, 19, 20, 21};          // 5-7
constexpr int kRow47[] = {15, 16, 17, 18, 19, 20, 21, 23};      // 5-8
constexpr int kRow48[] = {15, 16, 17, 18, 19, 20, 21, 22};      // 5-9
// Here 23 is an ordinary wave, since level number 50 is not a multiple of 3. It is the highest
// kind in the table, which is why 24 kinds are needed.
constexpr int kRow49[] = {15, 16, 17, 18, 19, 20, 21, 22, 23};  // 5-10
}  // namespace

// A row left out of this list would still compile and leave an empty span at the end.
constinit const std::array<std::span<const int>, LevelData::kLevelCount> LevelData::level{{
    kRow00, kRow01, kRow02, kRow03, kRow04, kRow05, kRow06, kRow07, kRow08, kRow09,
    kRow10, kRow11, kRow12, kRow13, kRow14, kRow15, kRow16, kRow17, kRow18, kRow19,
    kRow20, kRow21, kRow22, kRow23, kRow24, kRow25, kRow26, kRow27, kRow28, kRow29,
    kRow30, kRow31, kRow32, kRow33, kRow34, kRow35, kRow36, kRow37, kRow38, kRow39,
    kRow40, kRow41, kRow42, kRow43, kRow44, kRow45, kRow46, kRow47, kRow48, kRow49,
}};

// 1-10 gives 0 * 10 + 9 = 9, and 2-1 gives 10. Without the range test 1-11 would also give 10, and
// main level 0 a negative number that turns huge as a size_t.
std::optional<std::size_t> LevelData::RowIndex(int mainLevel, int subLevel) {
    if (mainLevel < 1 || mainLevel > kMainLevels || subLevel < 1 || subLevel > kSubLevels) {
        return std::nullopt;
    }
    return static_cast<std::size_t>((mainLevel - 1) * kSubLevels + (subLevel - 1));
}

// Level numbers run on across main levels, so the rhythm does not restart: 1-9 is row 8 and 9 % 3
// is 0, then 2-2 follows as row 11. The row is not checked against kLevelCount.
bool LevelData::EndsInSpecialWave(std::size_t row) {
    return (row + 1) % 3 == 0;
}

}  // namespace lk
