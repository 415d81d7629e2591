// While a frame renders, an interrupt, a request to terminate or a broken pipe only raises Stop_Flag.
#pragma once

// Lasts for the whole run, since a log or a picture's header can meet a closed pipe too.
void Catch_Broken_Pipe();

void Install_Signal_Handlers();
void Remove_Signal_Handlers();

// Writes the status lines of the signals that have come since the last call; a handler may not print.
void Report_Signals();
