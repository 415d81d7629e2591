// For tests that act on the program while it runs.
#pragma once

#include <chrono>
#include <string>
#include <thread>

// Gives up only after a time that no machine needs, however loaded.
template <typename Condition>
[[nodiscard]] bool Wait_Until(Condition holds) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 100s;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// With these switches, a white picture whose rows come quickly and whose end takes minutes.
inline const std::string ENDLESS_SCENE =
    "camera { aperture 1 blur_samples 5000 variance 0 } background { rgb 1 } sphere { -9*z, 1 }";
inline const std::string ENDLESS_SIZE = " +W16 +H30000 ";
