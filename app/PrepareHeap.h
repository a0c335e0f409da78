#pragma once

// Sets up the C library's heap for the model before anything is computed.
void PrepareHeap();
