<?php
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
// The shop's home page.
wl_render('index', array('pageID' => 1));
