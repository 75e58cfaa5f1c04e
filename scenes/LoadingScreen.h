#pragma once

namespace lk {

class LoadingScript;

// The scene loader's object: a canvas drawn over everything with the loading screen (hidden
// until a load shows it), one picture per level card and the progress bar, all wired into
// the loader. The loader keeps the object alive across scene loads once it wakes.
class LoadingScreen {
  public:
    static constexpr const char* kLoaderName = "LoadingScript";
    static constexpr const char* kScreenPath = "LoadingScript/LoadingScreen";
    static constexpr int kCardPictures = 3;
    static constexpr int kSortingOrder = 100;  // above every scene's own screens

    static LoadingScript& Build();
};

}  // namespace lk
