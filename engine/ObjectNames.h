// Object names that the screen scripts look for and the scene generators (tools/scenes/) give:
// one list for both sides. tools/scenes/common.py reads it from this file; --check-content and
// tools/gen_scenes.py both verify that every name on it is an object of a shipped screen, and a
// test keeps the scripts from naming objects by a text of their own.
#pragma once

namespace qa::names {

// navigation
inline constexpr const char* button_corner_back = "button_corner_back";
inline constexpr const char* buttonReload = "buttonReload";
// app language
inline constexpr const char* lang_indo = "lang_indo";
inline constexpr const char* lang_eng = "lang_eng";
// settings and share panels
inline constexpr const char* panel = "panel";
inline constexpr const char* close = "close";
inline constexpr const char* bagikan = "bagikan";
inline constexpr const char* nanti = "nanti";
// the parents' gate: its root (a shade over the screen), its close control, its number keys
inline constexpr const char* parents_gate = "parents_gate";
inline constexpr const char* gate_close = "gate_close";
inline constexpr const char* kGateKeys[] = {"gate_0", "gate_1", "gate_2", "gate_3", "gate_4",
                                           "gate_5", "gate_6", "gate_7", "gate_8", "gate_9"};
// letter pages and detail pages
inline constexpr const char* buttonNext = "buttonNext";
inline constexpr const char* buttonPrev = "buttonPrev";
inline constexpr const char* suara = "suara";
inline constexpr const char* haraka = "haraka";
// words, prayers, surahs
inline constexpr const char* buttonSoundPlay = "buttonSoundPlay";
inline constexpr const char* button_fatkha = "button_fatkha";
inline constexpr const char* button_kasroh = "button_kasroh";
// quizzes
inline constexpr const char* pertanyaan = "pertanyaan";
inline constexpr const char* pic_soal = "pic_soal";
inline constexpr const char* feedback_star = "feedback_star";
inline constexpr const char* badge_benar = "badge_benar";
inline constexpr const char* feedback_cross = "feedback_cross";
// games
inline constexpr const char* sparkle = "sparkle";
// result screen
inline constexpr const char* row_salah = "row_salah";
inline constexpr const char* icon_salah = "icon_salah";

inline constexpr const char* kShared[] = {
    button_corner_back, buttonReload, lang_indo, lang_eng, panel, close, bagikan, nanti,
    parents_gate, gate_close, kGateKeys[0], kGateKeys[1], kGateKeys[2], kGateKeys[3], kGateKeys[4], kGateKeys[5],
    kGateKeys[6], kGateKeys[7], kGateKeys[8], kGateKeys[9],
    buttonNext, buttonPrev, suara, haraka, buttonSoundPlay, button_fatkha, button_kasroh, pertanyaan, pic_soal,
    feedback_star, badge_benar, feedback_cross, sparkle, row_salah, icon_salah,
};

}  // namespace qa::names
