<?php
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
// The page that lists the categories; a theme without one leaves the store without it.
wl_render('catpage', array('pageID' => 2));
