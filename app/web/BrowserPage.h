#pragma once

// What the game tells the page it runs in (app/web/inkguard-page.js), in the browser build only.
namespace BrowserPage {

// From now on each finished save in the data folder is written through to the browser's storage.
void WriteSavesThrough();
// The game has ended (a bad flag, a finished autoplay run): the page says so with the status.
void Ended(int status);

}  // namespace BrowserPage
