#include "message_text.h"

namespace lotto {

namespace {

// The length of the UTF-8 sequence at the start of `text` when it is one character that a
// terminal shows as itself (not a C1 control character), or 0.
std::size_t printableSequence(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead >= 0x20 && lead < 0x7f)
        return 1;
    const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                               : lead >= 0xe0 && lead <= 0xef ? 3
                               : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                              : 0;
    if (length == 0 || text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
    // Overlong forms, surrogates, code points beyond U+10FFFF and U+0080..U+009F.
    const unsigned char second = byte(1);
    if ((lead == 0xc2 && second < 0xa0) || (lead == 0xe0 && second < 0xa0) ||
        (lead == 0xed && second > 0x9f) || (lead == 0xf0 && second < 0x90) ||
        (lead == 0xf4 && second > 0x8f))
        return 0;
    return length;
}

std::string escapedByte(unsigned char c)
{
    switch (c) {
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    default:
        break;
    }
    static constexpr char hex[] = "0123456789abcdef";
    return std::string("\\x") + hex[c >> 4] + hex[c & 15];
}

} // namespace

std::string printableText(std::string_view text, std::size_t longest)
{
    std::string shown;
    std::size_t characters = 0;
    while (!text.empty()) {
        if (characters == longest)
            return shown + "\u2026"; // an ellipsis
        const std::size_t length = printableSequence(text);
        if (length == 0) {
            shown += escapedByte(static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
        } else {
            shown += text.substr(0, length);
            text.remove_prefix(length);
        }
        ++characters;
    }
    return shown;
}

} // namespace lotto
