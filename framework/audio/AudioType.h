// Which of the two volumes a sound follows: the sound effects' or the music's.
#pragma once

namespace framework {

enum class AudioType { SoundEffect = 0, Music = 1 };

}  // namespace framework
