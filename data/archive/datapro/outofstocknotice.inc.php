<?php defined('WL_STORE') or exit;
// Tells the owner which products an order has sold out, by the mail address of the stock settings.

function wl_out_of_stock_notice(array $titles)
{
    $text = wl_t('stock_mail_intro') . "\n\n";
    foreach ($titles as $id => $title) {
        $text .= $id . "\t" . wl_plain($title) . "\n";
    }
    wl_owner_mail('stockemail', 'stocksubject', $text);
}
