#pragma once
// The phone's back key over a piece that closes like an alert: a sheet over a
// screen sets Node::onBackKey, and the key closes the top-most such piece on
// show before it does anything to the screen beneath.
namespace mg::ui {

class Stage;

// Runs onBackKey of the top-most node on show in the scene layer that has
// one; false when there is none, so the key goes on to the screen.
bool pressBackOnPiece(Stage& stage);

}  // namespace mg::ui
