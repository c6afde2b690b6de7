// Shared-log refresh and text backup.
#include "logging/Form1.h"

void Form1::wireRefresh() {}
void Form1::Timer3_Timer() {}
void Form1::NetworkCheck() {}
void Form1::WriteBackupLog() {}
void Form1::mnuRefresh_Click() {}
