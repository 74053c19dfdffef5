#pragma once

// Whether the year-to-date totals were downloaded from the server in this run;
// only then does closing the main window remove the downloaded "ytd.dat".
bool YtdDownloaded();
void SetYtdDownloaded(bool downloaded);
