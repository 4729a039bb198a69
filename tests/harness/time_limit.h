// A test program ends when no test has started or ended for two minutes (for VN_TEST_TIME_LIMIT seconds, when that is
// set). A test that loops through many rounds, each well within that time, says after each that it is still going, and
// the time starts again.
#pragma once

void StillGoing();
