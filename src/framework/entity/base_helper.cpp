#include "framework/entity/base_helper.h"

namespace zel {

std::string TBaseHelper::EscapeXML(std::string_view text) {
    // One pass gives the same result as replacing "&" first and the others after.
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace zel
