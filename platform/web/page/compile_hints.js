//# allFunctionsCalledOnLoad
// The line above tells the engine that this script's functions all run as
// the page loads: it compiles them while the script streams in, instead of
// one by one on the page's thread at their first call.
