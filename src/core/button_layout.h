#pragma once

namespace lotto {

// A push button of a window: its command id, caption and client geometry.
struct ButtonSpec
{
    int id;
    const char* caption;
    int x;
    int y;
    int width;
    int height;
};

} // namespace lotto
