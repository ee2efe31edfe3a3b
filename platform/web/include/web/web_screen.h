#pragma once

class SimulatedPc;

// Hands the page the text video memory and the BIOS cursor; the page
// redraws the cells that changed.
void web_screen_present(SimulatedPc& pc);
