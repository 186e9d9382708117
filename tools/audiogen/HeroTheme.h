#pragma once
// The heroes' theme: the introduction states it and the credits bring it back. Eight bars in
// D major, one token an eighth note, over kHeroChords.

const char* const kHeroChords = "D A Bm G D A G A";
const char* const kHeroTheme =
    "A4 - - D5 - - E5 F#5 | E5 - - - C#5 - A4 - | B4 - - F#5 - - E5 D5 | D5 - - - B4 - - - |"
    "A4 - - D5 - - E5 F#5 | G5 - - F#5 - E5 - C#5 | D5 - - B4 - G4 - B4 | A4 - - - - - - - |";
