// The main menu's picker of children: a shade over the menu with a panel of every child's
// picture on its colour. Tapping a picture makes that child the one playing (its record and
// practice from then on); tapping the shade closes it. No text, no gate.
#pragma once

#include "engine/Engine.h"

namespace qa {

class PilihAnak : public Script {
public:
    static constexpr const char* kName = "pilih_anak";        // the picker's object, its shade
    static constexpr const char* kSlot = "pilih_anak_";       // + 0..3: a child's picture on its disc
    static constexpr const char* kCornerButton = "button_anak";

    void start() override;
    void update() override;  // a tap on the shade closes the picker
    void open();
    void close();
    void chosen(int child);
    bool isOpen() const { return open_; }
    void checkContent(ContentCheck& check) const override;

private:
    bool open_ = false;
};

}  // namespace qa
