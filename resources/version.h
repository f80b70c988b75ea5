/* The release's version: the version resource of both files carries it, the
   About box shows it and scripts/package.sh names the release after it. */
#pragma once

#define TALLORY_VERSION_TEXT "2.0b"
#define TALLORY_VERSION_NUMBERS 2, 0, 0, 2
