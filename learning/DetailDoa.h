// The prayer detail screen: the prayer chosen on the list, its Arabic text as a picture, its
// reading in Latin letters and its meaning and title in the app language, with a play button.
#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace qa {

class DetailDoa : public Script {
public:
    // App-wide: the prayer a list button chose, by its name; empty shows the first prayer.
    static inline std::string pilihDoa;
    static void resetAppValues() { pilihDoa.clear(); }

    struct Doa {
        std::string namaDoa;
        std::string judulIndo, judulEnglish;  // the prayer's title
        Sprite arab;                          // the Arabic text, drawn at the size shown
        std::string latin;
        std::string artiIndo, artiEnglish;    // its meaning
        Clip audio;
        void fields(Fields& f)
        {
            f("namaDoa", namaDoa);
            f("judulIndo", judulIndo);
            f("judulEnglish", judulEnglish);
            f("arab", arab);
            f("latin", latin);
            f("artiIndo", artiIndo);
            f("artiEnglish", artiEnglish);
            f("audio", audio);
        }
    };

    // Editor fields
    std::vector<Doa> listDoa;
    ObjectRef spriteArab;
    ObjectRef textJudul;
    ObjectRef textLatin;
    ObjectRef textArti;
    Clip audioClipDefault;

    // Working state
    int shown = 0;  // entry of listDoa on screen

    void fields(Fields& f) override;
    void awake() override;
    void update() override;
    void checkContent(ContentCheck& check) const override;

    // The entry named `name`, or -1.
    int indexOf(const std::string& name) const;
};

}  // namespace qa
