<?php
defined('WL_STORE') or exit;
// The store front's library: every root script includes it after config.inc.php. It starts the
// visitor's session and brings the data interface, the cart and the page rendering.
require WL_PHP . '/util.inc.php';
require WL_PHP . '/lang.inc.php';
require WL_BACKEND;
require WL_PHP . '/catalog.inc.php';
require WL_PHP . '/cart.inc.php';
require WL_PHP . '/orderstore.inc.php';
require WL_PHP . '/render.inc.php';
// The hosted store decides whether it may answer at all before anything is sent.
if (WL_MODE === 'hosted') {
    wl_db();
}
wl_session_start();
