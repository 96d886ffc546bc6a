#include "games/StrokeFile.h"

#include "games/GuidePath.h"
#include "platform/JsonText.h"

namespace qa {

bool onPicture(const nlohmann::json& p)
{
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
    const double x = p[0].get<double>(), y = p[1].get<double>();
    return x >= 0 && x <= 1 && y >= 0 && y <= 1;  // false for NaN too
}

std::map<std::string, LetterStrokes> readStrokeFile(std::string_view text)
{
    std::map<std::string, LetterStrokes> out;
    std::string error;
    auto doc = parseJson(text, error);
    if (!doc || !doc->is_object() || !doc->contains("letters") || !(*doc)["letters"].is_array()) return out;
    for (const auto& entry : (*doc)["letters"]) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("strokes") ||
            !entry["strokes"].is_array())
            continue;
        LetterStrokes& letter = out[entry["id"].get<std::string>()];
        for (const auto& stroke : entry["strokes"]) {
            StrokePoints s;
            bool whole = stroke.is_array();
            if (whole)
                for (const auto& p : stroke) {
                    if (!onPicture(p)) {
                        whole = false;
                        break;
                    }
                    s.push_back({p[0].get<float>(), p[1].get<float>()});
                }
            if (whole && !s.empty()) letter.strokes.push_back(std::move(s));
            letter.refused = letter.refused || !whole;
        }
    }
    return out;
}

std::vector<StrokePoints> strokesOnPad(const std::vector<StrokePoints>& strokes, Vec2 size)
{
    std::vector<StrokePoints> out;
    for (const StrokePoints& s : strokes) {
        StrokePoints& pad = out.emplace_back();
        for (Vec2 p : smoothStroke(s)) pad.push_back({(p.x - 0.5f) * size.x, (0.5f - p.y) * size.y});
    }
    return out;
}

}  // namespace qa
