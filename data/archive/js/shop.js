/* The store's pages: prices that follow the chosen options, the picture gallery, the quantity
   field, and in a preview the message that the cart does not work. Needs no library; uses
   jQuery's colorbox for the gallery when the theme brings it. */
(function () {
  'use strict';

  function formatAmount(hundredths, template) {
    var text = (hundredths / 100).toFixed(2);
    return template.replace(/-?\d+\.\d\d/, text);
  }

  function followOptions(form) {
    var product = form.closest ? form.closest('.product') : null;
    var price = product ? product.querySelector('.wl-price[data-amount]') : null;
    if (!price) {
      return;
    }
    var base = parseInt(price.getAttribute('data-amount'), 10) || 0;
    var shown = price.textContent;
    var selects = product.querySelectorAll('.wl-option select');
    function update() {
      var total = base;
      for (var i = 0; i < selects.length; i++) {
        var chosen = selects[i].options[selects[i].selectedIndex];
        total += chosen ? parseInt(chosen.getAttribute('data-price'), 10) || 0 : 0;
      }
      price.textContent = formatAmount(total, shown);
    }
    for (var i = 0; i < selects.length; i++) {
      selects[i].addEventListener('change', update);
    }
  }

  function guardQuantity(input) {
    input.addEventListener('change', function () {
      var value = parseInt(input.value, 10);
      var min = parseInt(input.getAttribute('min'), 10) || 1;
      input.value = isNaN(value) || value < min ? min : value;
    });
  }

  function cartAction(form) {
    form.addEventListener('submit', function (event) {
      var button = form.querySelector('button[data-message]');
      var message = button ? button.getAttribute('data-message') : '';
      if (message) {
        event.preventDefault();
        window.alert(message);
      }
    });
  }

  document.addEventListener('DOMContentLoaded', function () {
    var forms = document.querySelectorAll('form.wl-add-to-cart');
    for (var i = 0; i < forms.length; i++) {
      followOptions(forms[i]);
      cartAction(forms[i]);
      var quantity = forms[i].querySelector('input[name="quantity"]');
      if (quantity) {
        guardQuantity(quantity);
      }
    }
    if (window.jQuery && window.jQuery.fn.colorbox) {
      window.jQuery('a.wl-picture').colorbox({ rel: 'wl-gallery' });
    }
    document.documentElement.setAttribute('data-shop-ready', 'yes');
  });
})();
