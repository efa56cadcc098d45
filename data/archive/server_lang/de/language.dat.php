<?php
defined('WL_STORE') or exit;
// The store's texts in German.
return array(
    'not_found' => 'Die gewünschte Seite gibt es nicht.',
    'bad_request' => 'Die Anfrage konnte nicht ausgeführt werden.',
    'back_to_store' => 'Zurück zum Shop',
    'add_to_cart' => 'In den Warenkorb',
    'quantity' => 'Menge',
    'cart_title' => 'Warenkorb',
    'cart_empty' => 'Ihr Warenkorb ist leer.',
    'cart_product' => 'Artikel',
    'cart_price' => 'Preis',
    'cart_total' => 'Summe',
    'cart_subtotal' => 'Zwischensumme',
    'cart_update' => 'Aktualisieren',
    'cart_remove' => 'Entfernen',
    'cart_bad_product' => 'Diesen Artikel gibt es im Shop nicht.',
    'cart_bad_option' => 'Bitte wählen Sie aus den Optionen des Artikels.',
    'cart_bad_quantity' => 'Diese Menge ist für den Artikel nicht möglich.',
    'cart_no_stock' => 'Es sind nicht genug Artikel auf Lager.',
    'cart_bad_token' => 'Ihre Sitzung ist abgelaufen; bitte versuchen Sie es erneut.',
    'search' => 'Suchen',
    'search_results' => 'Suchergebnisse',
    'search_none' => 'Kein Artikel passt zu Ihrer Suche.',
    'search_too_long' => 'Der Suchtext ist zu lang.',
    'in_stock' => 'Auf Lager',
    'categories' => 'Kategorien',
);
