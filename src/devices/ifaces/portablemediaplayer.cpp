// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/portablemediaplayer.h>

// Out of line, so the library holds the contract's vtable.
Kaldo::Ifaces::PortableMediaPlayer::~PortableMediaPlayer()
{
}
