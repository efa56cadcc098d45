<?php defined('WL_STORE') or exit;
// On the hosting service the result is checked as on the shop's own server.
require_once WL_DATA . '/resultgc.inc.php';
