<?php defined('WL_STORE') or exit;
// Where each gateway takes its payment forms and answers the store's checks: the live address and
// the one used while the gateway's test flag is set. Google's addresses end with the merchant's id.
return array(
    '2co' => array('live' => 'https://www.2checkout.com/checkout/purchase',
                   'test' => 'https://sandbox.2checkout.com/checkout/purchase'),
    'wpay' => array('live' => 'https://secure.worldpay.com/wcc/purchase',
                    'test' => 'https://secure-test.worldpay.com/wcc/purchase'),
    'authnet' => array('live' => 'https://secure.authorize.net/gateway/transact.dll',
                       'test' => 'https://test.authorize.net/gateway/transact.dll'),
    'ppwps' => array('live' => 'https://www.paypal.com/cgi-bin/webscr',
                     'test' => 'https://www.sandbox.paypal.com/cgi-bin/webscr',
                     'validate' => 'https://ipnpb.paypal.com/cgi-bin/webscr'),
    'ppec' => array('live' => 'https://www.paypal.com/cgi-bin/webscr',
                    'test' => 'https://www.sandbox.paypal.com/cgi-bin/webscr',
                    'api' => 'https://api-3t.paypal.com/nvp', 'testapi' => 'https://api-3t.sandbox.paypal.com/nvp',
                    'validate' => 'https://ipnpb.paypal.com/cgi-bin/webscr',
                    'testvalidate' => 'https://ipnpb.sandbox.paypal.com/cgi-bin/webscr'),
    'gc' => array('live' => 'https://checkout.google.com/api/checkout/v2/checkout/Merchant/{merchant}',
                  'test' => 'https://sandbox.google.com/checkout/api/checkout/v2/checkout/Merchant/{merchant}'),
);
